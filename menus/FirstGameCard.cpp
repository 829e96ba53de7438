/*
 * Holds back the start of a match while a card lists the keys, then runs the kept callback at a
 * fresh press. show_then either calls the callback at once or moves it into then_, which also
 * marks the card as up, so on_frame idles while it is empty. pressed_now compares pad buttons with
 * their state at its previous call, so it has to run as the card opens and on each frame after.
 */
#include "menus/FirstGameCard.h"

#include "common/GameNames.h"
#include "common/StoredChoice.h"
#include "common/Tuning.h"
#include "controls/DriveKeys.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace {

std::string shown(rb::KeyCode k) {
  using K = rb::KeyCode;
  switch (k) {
    case K::UpArrow: return "UP";
    case K::DownArrow: return "DOWN";
    case K::LeftArrow: return "LEFT";
    case K::RightArrow: return "RIGHT";
    default: {
      std::string s(rb::key_name(k));
      // toupper is undefined for negative values, which a plain char can hold, hence the cast to
      // unsigned char.
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return s;
    }
  }
}

std::string fire_key(int player) {
  const char* key = player == 1 ? store_keys::kFire1 : store_keys::kFire2;
  // A stored name wins over the tuning default; a name that matches no key ends up as
  // KeyCode::None.
  const std::string name = rb::Store::has_key(key) ? rb::Store::get_string(key)
                                                    : std::string(rb::key_name(player == 1 ? tuning::kFire1Key : tuning::kFire2Key));
  return shown(rb::key_from_name(name).value_or(rb::KeyCode::None));
}


}  // namespace

bool FirstGameCard::pending() { return stored_choice::read(store_keys::kHintSeen, 0, 1, 0) == 0; }

std::string FirstGameCard::keys_lines(bool one_player) {
  std::string out;
  for (int p = 1; p <= (one_player ? 1 : 2); ++p) {
    const drive_keys::Set k = drive_keys::stored(p);
    if (!out.empty()) out += "\n";
    out += "PLAYER " + std::to_string(p) + ": " + shown(k[drive_keys::kUp]) + " " + shown(k[drive_keys::kLeft]) + " " +
           shown(k[drive_keys::kDown]) + " " + shown(k[drive_keys::kRight]) + " DRIVE, " + fire_key(p) + " FIRES";
  }
  return out;
}

void FirstGameCard::show_then(bool one_player, std::function<void()> then) {
  if (then_) return;  // already up: the press that puts it away starts the match
  if (!pending() || !card) {
    if (then) then();
    return;
  }
  if (keys_text) keys_text->text = keys_lines(one_player);
  card->set_active(true);
  then_ = std::move(then);
  opened_frame_ = rb::Time::frame_count();
  // Called only to record the buttons already down; its result is dropped on purpose.
  pressed_now();
  rb::EventLog::emit("first_game_card", {{"shown", true}});
}

// A key gone down, a pointer pressed, or a pad button that was up the last
// time it looked (the A that pressed PLAY is still held as the card opens).
bool FirstGameCard::pressed_now() {
  bool pressed = rb::Input::any_key_down();
  for (const rb::PointerEvent& e : rb::Input::pointer_events()) pressed |= e.phase == rb::PointerPhase::Down;
  for (int pad = 0; pad < 2; ++pad) {
    const auto& buttons = rb::Input::gamepad(pad).buttons;
    for (size_t b = 0; b < buttons.size(); ++b) {
      // No early exit once something is pressed, because every button's held state must be
      // refreshed for the next call.
      pressed |= buttons[b] && !pad_held_[pad][b];
      pad_held_[pad][b] = buttons[b];
    }
  }
  return pressed;
}

void FirstGameCard::on_frame() {
  if (!then_) return;
  const bool pressed = pressed_now();
  // Opened in frame 100, the card can close from frame 101 on, so the press that opened it does
  // not also close it.
  if (rb::Time::frame_count() <= opened_frame_ || !pressed) return;
  rb::Store::set_int(store_keys::kHintSeen, 1);
  if (card) card->set_active(false);
  rb::EventLog::emit("first_game_card", {{"shown", false}});
  // Moved out and cleared before the call, so showing() is already false and the callback may
  // itself call show_then.
  auto then = std::move(then_);
  then_ = nullptr;
  then();
}
