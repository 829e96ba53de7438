#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace rb {

namespace {

InputField* g_focused = nullptr;

void pop_utf8(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

InputField* InputField::focused() { return g_focused; }

void InputField::set_text(std::string t) {
  if (character_limit > 0) {
    std::string cut;
    size_t i = 0;
    for (size_t n = 0; i < t.size(); ++n) {
      size_t j = i + 1;
      while (j < t.size() && (static_cast<unsigned char>(t[j]) & 0xC0) == 0x80) ++j;
      if (static_cast<int>(n) >= character_limit) break;
      i = j;
    }
    t.resize(i);
  }
  if (t == text_) return;
  text_ = std::move(t);
  update_visuals();
  on_value_changed.invoke(text_);
}

void InputField::activate() {
  if (focused_) return;
  if (g_focused && g_focused != this) g_focused->deactivate();
  focused_ = true;
  g_focused = this;
  opened_frame_ = Time::frame_count();
  // Phones show their on-screen keyboard for this.
  Device::start_text_input();
  update_visuals();
}

void InputField::deactivate() {
  if (!focused_) return;
  focused_ = false;
  if (g_focused == this) g_focused = nullptr;
  Device::stop_text_input();
  update_visuals();
  on_end_edit.invoke(text_);
}

void InputField::handle_click(const PointerEventData&) { activate(); }

void InputField::on_disabled() {
  deactivate();
  Selectable::on_disabled();
}

void InputField::on_frame() {
  Selectable::on_frame();
  if (!focused_) return;
  std::string t = text_;
  // What the keyboard typed; control characters come as keys instead.
  for (char ch : Input::text_typed())
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) t += ch;
  if (Input::get_key_down(KeyCode::Backspace)) pop_utf8(t);
  set_text(std::move(t));
  // The Return that opened the field by keyboard is not the one that closes it.
  const bool fresh = opened_frame_ == Time::frame_count();
  if (!fresh && (Input::get_key_down(KeyCode::Return) || Input::get_key_down(KeyCode::Escape))) {
    deactivate();
    return;
  }
  update_visuals();  // the caret blinks
}

void InputField::update_visuals() {
  if (Text* label = text_component.get()) {
    std::string shown = text_;
    // A caret that blinks twice a second on unscaled time (menus run paused too).
    if (focused_ && std::fmod(Time::unscaled_time(), 1.0) < 0.5) shown += "|";
    label->text = std::move(shown);
  }
  if (Text* hint = placeholder.get()) hint->set_enabled(text_.empty() && !focused_);
}

}  // namespace rb
