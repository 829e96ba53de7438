/*
 * Defines the keys once as a macro list, which the enum here and the name table in the source file
 * each expand with their own X. Sharing the list keeps values and table positions in step.
 */
#pragma once
// Keys by the usual key names, looked up by exact, case-sensitive name.
#include <optional>
#include <string_view>

namespace rb {

// None has to stay first: value 0 is what the lookups and the input state treat as no key.
// Inserting an entry shifts the values of those after it, so numbers stored elsewhere would then
// mean other keys.
#define RB_KEY_CODES(X)                                                                              \
  X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End)        \
  X(PageUp) X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                           \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S)     \
  X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                                 \
  X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)          \
  X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus)             \
  X(KeypadPlus) X(KeypadEnter)                                                                       \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(F13) X(F14) X(F15)    \
  X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)                   \
  X(CapsLock) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)   \
  X(BackQuote) X(Comma) X(Period) X(Slash) X(Pause)                                                  \
  X(Mouse0) X(Mouse1) X(Mouse2)                                                                      \
  X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3)

enum class KeyCode : int {
#define RB_KEY_ENUM(name) name,
  // Values count up from 0, so Backspace is 1 and Tab is 2; Count comes out as the number of
  // entries and sizes the input bitsets.
  RB_KEY_CODES(RB_KEY_ENUM)
#undef RB_KEY_ENUM
  Count
};

// Values below 0 or from Count upwards give "None".
std::string_view key_name(KeyCode k);
// Exact, case-sensitive: "Space" is a key, "space" is not.
std::optional<KeyCode> key_from_name(std::string_view name);

}  // namespace rb
