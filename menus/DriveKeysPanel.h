#pragma once
// The settings page's drive-key fields, four a player. Save takes each
// field with a key name typed in (any case): a key already taken by the
// other player, by one of the player's own other directions or by a fire
// key is refused, the stored key stays and the answer line says why; an
// empty field keeps its key. Each field's hint shows the key it has now.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace rb {
class InputField;
class Text;
}  // namespace rb

class DriveKeysPanel : public rb::Component {
 public:
  static constexpr float kMessageSeconds = 5;

  rb::Ref<rb::InputField> fields[2][4];  // [player - 1][up, down, left, right]
  rb::Ref<rb::Text> message;

  void Save();

 protected:
  void on_enabled() override;
  void on_first_frame() override { show_hints(); }

 private:
  void show_hints();
  rb::Task clear_message(float seconds);
  rb::Sequence message_timer_;
};
