#pragma once
// Gamepad buttons in the order of GamepadState::buttons (the common
// controller layout: face buttons first, then menu, sticks, shoulders, pad).
#include <optional>
#include <string_view>

namespace rb {

enum class GamepadButton : int {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Misc, Count
};

// Exact, case-sensitive, as the enumerators are written ("A", "LeftShoulder").
std::optional<GamepadButton> gamepad_button_from_name(std::string_view name);
std::string_view gamepad_button_name(GamepadButton b);

}  // namespace rb
