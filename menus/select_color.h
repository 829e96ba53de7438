#pragma once
// The colour screens: left and right buttons step each player's colour
// through the palette and repaint the preview tanks; the play buttons store
// the colours ("p1_color", "p2_color") and start the match. The screen opens
// on entries 12 and 13 whatever was stored, and writes player 1's at once.
// Two players on one colour are refused with a warning for 3 s.
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rb {
class GameObject;
class Text;
}  // namespace rb

class LevelChanger;
class menu_anim_controller;

class select_color : public rb::Component {
 public:
  static constexpr int kPlayer1Start = 12;
  static constexpr int kPlayer2Start = 13;
  static constexpr float kWarningSeconds = 3;

  rb::Ref<rb::GameObject> player1;
  rb::Ref<rb::GameObject> player2;
  rb::Ref<rb::GameObject> AI_player;
  std::vector<rb::Color> colors;  // at least 14 entries
  int p1_count = kPlayer1Start;
  int p2_count = kPlayer2Start;
  rb::Ref<rb::Text> some_color;
  rb::Ref<LevelChanger> load;
  rb::Ref<menu_anim_controller> menu_amim;
  bool first = false;
  int random_color = 0;

  void p1_left();
  void p1_right();
  void p2_left();
  void p2_right();
  void save_color(bool player_one);
  // Keeps player 1's colour alone (the online pages: one player a device).
  void store_player1();

  // Paints every mesh renderer under `player`, hidden parts included, with
  // palette entry `count`.
  void chance_color(rb::GameObject* player, int count);

 protected:
  void on_first_frame() override;

 private:
  void random_clr();
  rb::Task some_color_visible(float time);
  rb::Color entry(int count) const;
  void write(const char* key, int count);
};
