#pragma once
// A one-line text box: a click focuses it; typed text goes in (up to the
// character limit), Backspace removes the last character, Return or a click
// elsewhere ends the edit. The placeholder shows while the text is empty.
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rb {

class Text;

class InputField : public Selectable {
 public:
  Ref<Text> text_component;
  Ref<Text> placeholder;
  int character_limit = 0;  // 0: none
  UiEvent<const std::string&> on_value_changed;
  UiEvent<const std::string&> on_end_edit;

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  bool is_focused() const { return focused_; }
  void activate();    // focus, as a click does
  void deactivate();  // end the edit

  // The focused field, if any (one at a time).
  static InputField* focused();

 protected:
  void on_frame() override;
  void on_disabled() override;
  void handle_click(const PointerEventData&) override;

 private:
  void update_visuals();
  std::string text_;
  bool focused_ = false;
  long opened_frame_ = -1;
};

}  // namespace rb
