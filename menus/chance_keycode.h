#pragma once
// The settings panel's two fire-key fields. On a fresh store the keys are
// the defaults of common/Tuning.h ("Q" and "Space"). Save stores each typed name in capitals; an empty field
// keeps the stored key. A name that is no key is refused: that player keeps
// the stored key and the panel says why. Any key may fire: in a match the
// program's own shortcuts on P and F11 give way to a fire key there.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/input/KeyCode.h"

namespace rb {
class GameObject;
class InputField;
class Text;
}  // namespace rb

class chance_keycode : public rb::Component {
 public:
  static constexpr float kMessageSeconds = 4;

  rb::KeyCode fire1_keycode = rb::KeyCode::None;
  rb::KeyCode fire2_keycode = rb::KeyCode::None;
  rb::Ref<rb::InputField> fire1_text;
  rb::Ref<rb::InputField> fire2_text;
  std::string fire1_key;
  std::string fire2_key;
  rb::Ref<rb::GameObject> settings_panel;
  // Where the panel answers a save (saved, or which name was refused).
  rb::Ref<rb::Text> message;

  void open_setting();
  void Save();

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_frame() override;

 private:
  // The value to store for one player; when the typed name is refused,
  // the stored value, with the reason in `why`.
  std::string new_value(const rb::InputField* field, const char* key, const char* fallback, std::string& why) const;
  void show_message(const std::string& text);
  rb::Task clear_message(float seconds);
  rb::Sequence message_timer_;
};
