#pragma once
// A coarse map of where a tank fits, made from the scene's fixed colliders
// (walls, border, pillars, sliding walls), and a shortest-path search over
// it. The autopilot uses it to find its way round the maze; it needs no
// navigation mesh, so it works in any scene that has colliders.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace rb {
class GameObject;
}

class AutopilotMap {
 public:
  struct Settings {
    float cell = 0.5f;        // grid spacing in world units
    float clearance = 1.0f;   // how far a tank's centre keeps from an obstacle
    float low_y = 0.15f;      // obstacles must reach above this height...
    float high_y = 2.0f;      // ...and start below this one
    float margin = 4.0f;      // free border kept round the obstacles and the points given
    int max_cells = 400 * 400;
  };

  // Rebuilds the map from every solid collider that does not move on its
  // own (no body, or a kinematic one) and is not on `ignore_layer`. `keep_in`
  // are points the map must cover (the tanks), even in an empty scene.
  void build(const Settings& settings, const std::vector<rb::Vec3>& keep_in, int ignore_layer);
  bool empty() const { return width_ == 0; }

  bool blocked(rb::Vec3 p) const;
  // True when a tank's centre can move straight from a to b.
  bool clear_line(rb::Vec3 a, rb::Vec3 b) const;
  // Cell centres from near `from` to near `to`, both ends included; empty
  // when no way exists. Blocked ends move to the nearest free cell.
  std::vector<rb::Vec3> find_path(rb::Vec3 from, rb::Vec3 to) const;

  // How many times build() found a different set of obstacles.
  uint32_t version() const { return version_; }

 private:
  int index(int x, int z) const { return z * width_ + x; }
  bool cell_of(rb::Vec3 p, int& x, int& z) const;
  bool free_cell(int x, int z) const;
  int nearest_free(int x, int z, int radius) const;
  rb::Vec3 centre_of(int i) const;

  Settings settings_;
  rb::Vec2 origin_{0};   // world x, z of cell (0, 0)'s corner
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> blocked_;
  uint64_t fingerprint_ = 0;
  uint32_t version_ = 0;
  float y_ = 0;          // height given to path points
};
