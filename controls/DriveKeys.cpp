/*
 * Reads, checks and writes the players' drive keys, which the store holds as key names. stored()
 * starts from the defaults and replaces each direction that has a readable name. For a remap,
 * parse() turns typed text into a key, refusal() explains why that key cannot be taken, and
 * store() writes it; store() makes no such check itself, so refusal() has to be asked first.
 */
#include "controls/DriveKeys.h"

#include <cctype>
#include <set>

#include "common/GameNames.h"
#include "common/Tuning.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace drive_keys {

namespace {

const char* const kDirectionNames[4] = {"up", "down", "left", "right"};

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The fire keys as the tanks read them (absent: the defaults).
rb::KeyCode fire_key(int player) {
  const char* key = player == 1 ? store_keys::kFire1 : store_keys::kFire2;
  const std::string name = rb::Store::has_key(key) ? rb::Store::get_string(key)
                                                    : std::string(rb::key_name(player == 1 ? tuning::kFire1Key : tuning::kFire2Key));
  // An unreadable name becomes None, which matches nothing in refusal(), since None has been
  // turned away there already.
  return rb::key_from_name(name).value_or(rb::KeyCode::None);
}

}  // namespace

Set defaults(int player) {
  using K = rb::KeyCode;
  if (player == 2) return {K::UpArrow, K::DownArrow, K::LeftArrow, K::RightArrow};
  return {K::W, K::S, K::A, K::D};
}

Set stored(int player) {
  // Store keys already warned about, kept between calls so that a bad name is logged once and not
  // on every read.
  static std::set<std::string> told;
  Set keys = defaults(player);
  // Other player numbers would index outside kDriveKeys; they get the W A S D defaults.
  if (player != 1 && player != 2) return keys;
  for (int d = 0; d < 4; ++d) {
    const char* key = store_keys::kDriveKeys[player - 1][d];
    if (!rb::Store::has_key(key)) continue;
    const auto code = rb::key_from_name(rb::Store::get_string(key));
    if (!code || *code == rb::KeyCode::None) {
      if (told.insert(key).second)
        rb::log::warn("stored ", key, " is not a key name; player ", player, " drives ", kDirectionNames[d],
                      " with ", rb::key_name(keys[d]));
      continue;
    }
    // A good name clears the mark, so a later bad one is reported again.
    told.erase(key);
    keys[d] = *code;
  }
  return keys;
}

rb::KeyCode parse(const std::string& typed) {
  if (typed.empty()) return rb::KeyCode::None;
  // The exact spelling is tried first; the scan below compares lower-case forms, so "uparrow"
  // finds UpArrow.
  if (auto exact = rb::key_from_name(typed)) return *exact;
  const std::string want = lower(typed);
  for (int i = 1; i < static_cast<int>(rb::KeyCode::Count); ++i) {
    const auto k = static_cast<rb::KeyCode>(i);
    if (lower(std::string(rb::key_name(k))) == want) return k;
  }
  return rb::KeyCode::None;
}

std::string refusal(int player, Direction direction, rb::KeyCode key, const Set (&sets)[2]) {
  const std::string name(rb::key_name(key));
  // Mouse buttons and pad buttons are no keyboard places.
  if (key == rb::KeyCode::None || key >= rb::KeyCode::Mouse0) return "\"" + name + "\" is not a keyboard key";
  // The program's own keys: Escape goes back and pauses, P pauses, F11 switches full screen.
  if (key == rb::KeyCode::Escape || key == rb::KeyCode::P || key == rb::KeyCode::F11)
    return name + " pauses or leaves the match";
  for (int p = 1; p <= 2; ++p)
    if (fire_key(p) == key) return name + " is player " + std::to_string(p) + "'s fire key";
  for (int p = 1; p <= 2; ++p)
    for (int d = 0; d < 4; ++d) {
      // The direction being remapped is skipped, so choosing the key it already has is not a
      // clash.
      if (p == player && d == direction) continue;
      if (sets[p - 1][d] == key)
        return name + " already drives player " + std::to_string(p) + " " + kDirectionNames[d];
    }
  return "";
}

void store(int player, Direction direction, rb::KeyCode key) {
  if (player != 1 && player != 2) return;
  rb::Store::set_string(store_keys::kDriveKeys[player - 1][direction], std::string(rb::key_name(key)));
}

}  // namespace drive_keys
