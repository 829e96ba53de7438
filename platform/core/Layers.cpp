/*
 * Maps layer numbers to names and back through one fixed 32-slot table.
 */
#include "platform/core/Layers.h"

namespace rb {

namespace {
constexpr std::string_view kNames[32] = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Players", "Wall", "ball_limit",
};
}

int Layers::index(std::string_view name) {
  // Unnamed slots are empty text, which this would otherwise match.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view Layers::name(int i) { return i >= 0 && i < 32 ? kNames[i] : std::string_view(); }

}  // namespace rb
