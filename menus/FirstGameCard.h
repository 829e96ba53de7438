#pragma once
// The card shown over the menu before the first match ever played: how
// each player drives and fires (keys, and the touch controls), and that
// shells bounce. Any press (a key, a click or touch, a pad button) after it
// opened puts it away, stores "hint_seen" = 1 and starts the match it was
// shown for. Once seen it never shows again.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace rb {
class GameObject;
class Text;
}  // namespace rb

class FirstGameCard : public rb::Component {
 public:
  rb::Ref<rb::GameObject> card;  // hidden until shown
  rb::Ref<rb::Text> keys_text;   // filled with the players' keys as it opens

  // Whether the card is still to be shown.
  static bool pending();
  // The lines for the keys, player 1 alone or both.
  static std::string keys_lines(bool one_player);
  // Shows the card, then runs `then` when it is put away; runs `then` at
  // once when the card has been seen before.
  void show_then(bool one_player, std::function<void()> then);
  bool showing() const { return static_cast<bool>(then_); }

 protected:
  void on_frame() override;

 private:
  bool pressed_now();
  std::function<void()> then_;
  long opened_frame_ = -1;
  bool pad_held_[2][16] = {};
};
