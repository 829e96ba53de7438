#pragma once
// Named layers (0 to 31) and layer masks. The game's layers are built in.
#include <cstdint>
#include <string_view>

namespace rb {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;
  static constexpr int kPlayers = 8;
  static constexpr int kWall = 9;
  static constexpr int kBallLimit = 10;
  static constexpr uint32_t kAll = 0xFFFFFFFFu;

  // -1 for an unknown name.
  static int index(std::string_view name);
  static std::string_view name(int index);
  static uint32_t mask(int index) { return index >= 0 && index < 32 ? (1u << index) : 0u; }
  static uint32_t mask(std::string_view name) { return mask(index(name)); }
};

}  // namespace rb
