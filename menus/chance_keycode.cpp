/*
 * Keeps each player's fire key in the store by name and turns it into a key code through the
 * platform's lookup. Creation fills in missing names before reading them, so both are set by the
 * first frame. Save() passes each field through new_value(), stores what comes back and makes it
 * the field's hint, then shows one message for both players.
 */
#include "menus/chance_keycode.h"

#include <cctype>

#include "common/GameNames.h"
#include "common/Tuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

// A stored name that matches no key becomes None, which on_frame() skips.
rb::KeyCode lookup(const std::string& name) { return rb::key_from_name(name).value_or(rb::KeyCode::None); }

// The name a fresh store keeps for the player's fire key.
std::string default_name(int player) {
  return std::string(rb::key_name(player == 1 ? tuning::kFire1Key : tuning::kFire2Key));
}

void show_hint(rb::InputField* field, const std::string& stored) {
  if (field && field->placeholder) field->placeholder->text = stored;
}

}  // namespace

void chance_keycode::on_created() {
  if (!rb::Store::has_key(store_keys::kFire1)) rb::Store::set_string(store_keys::kFire1, default_name(1));
  if (!rb::Store::has_key(store_keys::kFire2)) rb::Store::set_string(store_keys::kFire2, default_name(2));
  fire1_key = rb::Store::get_string(store_keys::kFire1);
  fire2_key = rb::Store::get_string(store_keys::kFire2);
  fire1_keycode = lookup(fire1_key);
  fire2_keycode = lookup(fire2_key);
}

void chance_keycode::on_first_frame() {
  if (settings_panel) settings_panel->set_active(false);
  show_hint(fire1_text.get(), rb::Store::get_string(store_keys::kFire1));
  show_hint(fire2_text.get(), rb::Store::get_string(store_keys::kFire2));
  if (message) message->text.clear();
}

void chance_keycode::on_frame() {
  if (fire1_keycode != rb::KeyCode::None && rb::Input::get_key_down(fire1_keycode))
    rb::log::debug("Pressed : ", fire1_key);
  if (fire2_keycode != rb::KeyCode::None && rb::Input::get_key_down(fire2_keycode))
    rb::log::debug("Pressed : ", fire2_key);
}

void chance_keycode::open_setting() {
  if (settings_panel) settings_panel->set_active(true);
}

// Leaves `why` untouched unless a name is refused, so Save() can tell a refusal from an empty
// field, though both return the stored name. A typed "q" comes back as "Q".
std::string chance_keycode::new_value(const rb::InputField* field, const char* key, const char* fallback,
                                      std::string& why) const {
  const std::string stored = rb::Store::has_key(key) ? rb::Store::get_string(key) : fallback;
  const std::string typed = field ? field->text() : std::string();
  if (typed.empty()) return stored;
  std::string upper = typed;
  // std::toupper is undefined for negative values, which a plain char may hold for non-ASCII
  // input, hence the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Readers look the name up exactly; one that names no key would leave the
  // player without a fire key, so the stored one stays.
  if (!rb::key_from_name(upper)) {
    why = "\"" + upper + "\" is not a key";
    return stored;
  }
  return upper;
}

void chance_keycode::Save() {
  // The fallback is a std::string so that the row owns the text whose c_str() goes to new_value().
  const struct {
    rb::InputField* field;
    const char* key;
    std::string fallback;
    const char* player;
  } players[] = {{fire1_text.get(), store_keys::kFire1, default_name(1), "Player 1"},
                 {fire2_text.get(), store_keys::kFire2, default_name(2), "Player 2"}};
  // Collects one line for each refused player and stays empty when neither was, which selects
  // "Keys saved" below.
  std::string answer;
  for (const auto& p : players) {
    std::string why;
    const std::string value = new_value(p.field, p.key, p.fallback.c_str(), why);
    rb::Store::set_string(p.key, value);
    if (!why.empty()) {
      rb::log::info("fire key refused: ", why, "; ", p.key, " stays \"", value, "\"");
      if (!answer.empty()) answer += "\n";
      answer += why + ": " + p.player + " keeps " + value;
    }
    if (p.field) {
      // Emptied so that the next save, with nothing typed, keeps the name just stored.
      p.field->set_text("");
      show_hint(p.field, value);
    }
  }
  show_message(answer.empty() ? "Keys saved" : answer);
}

void chance_keycode::show_message(const std::string& text) {
  if (!message) return;
  message->text = text;
  // An earlier message's timer would wipe this one too soon: with a second save 3 s after the
  // first, it would go after 1 s instead of 4.
  if (message_timer_.running()) rb::Scheduler::stop(message_timer_);
  message_timer_ = start_sequence(clear_message(kMessageSeconds));
}

rb::Task chance_keycode::clear_message(float seconds) {
  // Unscaled time, so the message also goes away while the game's time scale is 0.
  co_await rb::wait_seconds_unscaled(seconds);
  if (message) message->text.clear();
}
