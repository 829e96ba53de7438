/*
 * Translates between buttons and their names through one table indexed by the enumerator's value.
 */
#include "platform/input/GamepadButton.h"

#include <array>

namespace rb {

namespace {

// Entries must stay in enumerator order; Count fixes the size, so a button added without a name
// would get an empty one.
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kNames = {
    "A",          "B",           "X",            "Y",      "Back",     "Guide",     "Start",     "LeftStick",
    "RightStick", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Misc"};

}  // namespace

std::optional<GamepadButton> gamepad_button_from_name(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::string_view gamepad_button_name(GamepadButton b) {
  const auto i = static_cast<size_t>(b);
  // A negative value turns huge as size_t, so this one comparison rejects both ends.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace rb
