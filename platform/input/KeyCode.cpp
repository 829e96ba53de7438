/*
 * Looks up names in a table expanded from the same list as the enum, so a key's value is its
 * index.
 */
#include "platform/input/KeyCode.h"

namespace rb {

namespace {
constexpr std::string_view kNames[] = {
#define RB_KEY_NAME(name) #name,
    RB_KEY_CODES(RB_KEY_NAME)
#undef RB_KEY_NAME
};
}

std::string_view key_name(KeyCode k) {
  const int i = static_cast<int>(k);
  if (i < 0 || i >= static_cast<int>(KeyCode::Count)) return "None";
  return kNames[i];
}

std::optional<KeyCode> key_from_name(std::string_view name) {
  // Starts at 1 so that "None" is not found as a key.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace rb
