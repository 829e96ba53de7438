#pragma once
// The match controller of a match scene. It creates the players' tanks,
// hands them to the camera rig and runs the match as a chain of timed
// sequences (round starting, playing, ending) until one tank record has won;
// every frame it also refreshes the score counters and stages the end of the
// match (floating label, the winner's spin, the winner screen).
//
// The state the rest of the game reads (bullet_parent, p1, p2, AI, hard,
// startt, ending, round_end, end_game, the spawn lists, bonus images and
// winner screen)
// lives in its base, MatchState; the comments below mark where each of those
// fields stands in the controller's own order. Its code is split by job:
// GameManager.cpp (set-up, per-frame dispatch), GameManagerSpawning.cpp,
// GameManagerRounds.cpp, GameManagerWaves.cpp (the single-player steps of
// the round loop) and GameManagerPresentation.cpp (score display and end of
// match).
#include <memory>
#include <string>
#include <vector>

#include "common/MatchState.h"
#include "common/Tuning.h"
#include "common/WaveState.h"
#include "match/TankManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace rb {
class Animator;
class AudioSource;
class Image;
struct Sprite;
class Text;
}  // namespace rb
class LevelChanger;

namespace Complete {

class CameraControl;
class TankShooting;

class GameManager : public MatchState {
 public:
  // The power-up icon sprites; nothing in the match reads them.
  struct bonus_icons {
    std::shared_ptr<rb::Sprite> Big, Drunk, Guided, Ice, Laser, Shrapnel;
  };

  static rb::Ref<GameManager> manager;
  // bullet_parent, p1, p2: MatchState.

  // --- round loop ---
  int m_NumRoundsToWin = tuning::kRoundsToWin;
  float m_StartDelay = tuning::kRoundStartDelay;
  float m_EndDelay = tuning::kRoundEndDelay;
  rb::Ref<CameraControl> m_CameraControl;
  rb::Ref<rb::Text> win_m_MessageText;
  rb::Ref<rb::Text> winner_m_MessageText;
  std::vector<std::shared_ptr<TankManager>> m_Tanks;
  int m_RoundNumber = 0;
  rb::WaitSeconds m_StartWait{3};
  rb::WaitSeconds m_EndWait{3};
  std::shared_ptr<TankManager> m_RoundWinner;
  std::shared_ptr<TankManager> m_GameWinner;
  std::vector<rb::Ref<rb::GameObject>> tank_list;
  // AI, hard: MatchState.
  // Handed to the first computer tank; holds the player's tank in single player.
  SharedTransformList wayPointsForAI = make_transform_list();
  rb::Ref<rb::GameObject> game_over_panel;
  float camera_rot_x = 0;
  float camera_rot_y = 0;
  // p1_spawn_position, p2_spawn_position, startt: MatchState.

  // --- score display ---
  rb::AudioClipPtr winner_sounds;
  rb::Ref<rb::AudioSource> source;
  rb::Ref<rb::Text> p1_score;
  rb::Ref<rb::Text> p2_score;
  bool score_p1 = false;
  bool score_p2 = false;
  float animation_time = 1;
  rb::Color p1_orginal_color;
  rb::Color p2_orginal_color;
  rb::Color animation_color1;
  rb::Color animation_color2;
  bool color_ = false;
  bool color_first = false;
  rb::AudioClipPtr score_sound;
  rb::Ref<rb::AudioSource> score_source;
  float end_delay_counter = tuning::kRoundEndDelay;

  // --- end of match ---
  // winner_canvas: MatchState.
  rb::Ref<rb::GameObject> mobile_win_player_color;
  rb::Ref<rb::Text> mobile_winner_canvas_text;
  rb::Ref<rb::GameObject> round_canvas;
  float win_delay = tuning::kWinLabelSeconds;
  rb::Ref<rb::GameObject> victory_canvas;
  rb::Ref<LevelChanger> load;
  rb::AudioClipPtr ai_win_sounds;
  // p1_bonus_image, p2_bonus_image: MatchState.
  bonus_icons icon;
  rb::Ref<rb::Animator> final_camera_anim;
  rb::Ref<rb::GameObject> banner;
  rb::Ref<rb::GameObject> footer;
  rb::Ref<rb::Animator> winner_down;
  rb::Ref<rb::Animator> winner_up;
  rb::Ref<rb::GameObject> pause_button;
  rb::Ref<rb::GameObject> light_bt;
  bool win_first = false;
  // Space restarts from the winner screen only from a press that began after
  // it opened: player 2 may still be holding it as the fire key.
  bool restart_key_armed = false;
  float rotate_time = tuning::kWinnerSpinSeconds;
  float ai_rotate_time = tuning::kWaveSpinSeconds;
  float speed = tuning::kSpinStartRate;
  float poz_y = 0;
  bool first_win_sound = false;
  float camera_wait_time = tuning::kWinLabelDelay;
  rb::AudioClipPtr ai_round_win_sounds;
  bool ai_win_sound = false;
  bool first_final_anim = false;
  bool first_ai = false;
  // ending, round_end, end_game: MatchState.
  rb::Ref<rb::GameObject> draw_text;
  bool onetankplayer1 = false;

  // Called once, before its first frame, by the scene's loader.
  void start_spawn() override;
  void reset_tanks(const SpawnList& p1_points, const SpawnList& p2_points) override;
  // Ahead of the scene's other components, so that its created and
  // first-frame steps have run when the loader starts the match, whatever
  // order the scene made them in.
  int execution_order() const override { return -100; }
  void SpawnAllTanks();
  void SetCameraTargets();
  bool OneTankLeft();
  std::shared_ptr<TankManager> GetRoundWinner();
  std::string EndMessage();
  void ResetAllTanks();
  void EnableTankControl();
  void DisableTankControl();

  rb::Task GameLoop();
  rb::Task RoundStarting();
  rb::Task RoundPlaying();
  rb::Task RoundEnding();
  rb::Task canvas_close();

  // Winner-screen buttons.
  void winner_close();
  void restart_bt();

 protected:
  void on_created() override;
  void on_destroyed() override;
  void on_first_frame() override;
  void on_frame() override;

 private:
  void game_winner_guard();
  void score_display();
  void end_of_match();
  void won_wave_spin();
  void spin(rb::GameObject& tank);
  void place_victory_label(const rb::Vec3& over);
  void show_winner_screen();
  void restart();
  void paint_winner(const TankManager& winner);
  void set_controls_panel(bool on);
  void emit_round_end();
  // Single player: the wave's computer tanks and the end of the game.
  void setup_first_computer_tank();
  void start_wave();
  void switch_on_computer_tanks();
  void switch_off_computer_tanks();
  void end_single_player_game();
};

}  // namespace Complete
