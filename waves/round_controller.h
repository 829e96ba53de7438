#pragma once
// The single-player mode's companion to the match controller. Each wave
// after the first it makes one more computer tank, whose kind (normal, big
// or bomb) and speed follow the number of waves cleared, hands it its patrol
// list and registers it with the match. It also counts and shows the kills,
// shows the best score, drops health pickups near the player at intervals
// and can make the player's tank blink.
#include <memory>

#include "common/BlinkTick.h"
#include "common/Tuning.h"
#include "common/WaveState.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace rb {
class Text;
class Texture;
}  // namespace rb

namespace Complete {
class CameraControl;
class TankManager;
}  // namespace Complete

class round_controller : public WaveState {
 public:
  // rc, level: WaveState.
  std::shared_ptr<Complete::TankManager> m_tank;
  // kills: WaveState.
  rb::Ref<Complete::CameraControl> cam;
  // average_pos: WaveState.
  rb::Template heart;
  float heart_second = 0;
  rb::Color flash_color = rb::Color::red();
  bool flash = false;
  rb::Color big_color = rb::Color::white();
  std::shared_ptr<rb::Texture> soldier_texture;
  rb::Template big_ball;
  rb::Ref<rb::Text> kills_count;
  // speed, new_record: WaveState.
  rb::AudioClipPtr big_armor;
  // wave_text: WaveState.
  rb::Ref<rb::GameObject> capsuse_shadow;
  rb::Ref<rb::GameObject> right_panel;
  rb::Ref<rb::Text> best_score;
  rb::Ref<rb::GameObject> best_score_object;

  // The next computer tank, made at the start of every wave after the
  // first; it joins the match in get_waypoint().
  void tank_spawn() override;
  // After the wave's start delay: the newest tank gets `waypoint` (the
  // arena's patrol list, emptied and given the player's tank alone), its
  // state machine is switched on and its record joins the match.
  void get_waypoint(const Waypoints& waypoint) override;
  void spawn_heart();
  void flashing();
  void flash_reset() override;

  // The kind a tank made with `waves_cleared` gets: a multiple of 5 (0 too)
  // is big, else a multiple of 3 is a bomb.
  enum class Kind { Normal, Big, Bomb };
  static Kind kind_for(int waves_cleared);

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_frame() override;

 private:
  void make_big(rb::GameObject& tank);
  void make_bomb(rb::GameObject& tank);
  void make_normal(rb::GameObject& tank);
  void paint_player(const rb::Color& c);

  rb::Template instance;
  float second_first = 0;
  rb::Color orginal;
  float big_rate = tuning::kBigTankScale;
  float real_speed = tuning::kComputerSpeed;
  BlinkTick blink_;
};
