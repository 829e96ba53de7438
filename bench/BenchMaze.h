#pragma once
// The maze the physics and navigation benchmarks run in: a 70 x 40 floor,
// its border and about 150 wall boxes on a 5-unit grid, the same for every
// run (seeded).
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace bench {

inline int build_maze() {
  using namespace rb;
  int walls = 0;
  auto box = [&](Vec3 pos, Vec3 size, int layer) {
    auto& o = GameObject::create("wall");
    o.set_layer(layer);
    o.transform().set_position(pos);
    o.add_component<BoxCollider>(size);
    ++walls;
  };
  box(Vec3(0, -0.5f, 0), Vec3(70, 1, 40), Layers::kDefault);
  box(Vec3(-35.5f, 1, 0), Vec3(1, 2, 42), Layers::kWall);
  box(Vec3(35.5f, 1, 0), Vec3(1, 2, 42), Layers::kWall);
  box(Vec3(0, 1, -20.5f), Vec3(70, 2, 1), Layers::kWall);
  box(Vec3(0, 1, 20.5f), Vec3(70, 2, 1), Layers::kWall);
  Random::seed(7);
  for (int gx = -30; gx <= 30; gx += 5)
    for (int gz = -15; gz <= 15; gz += 5) {
      // One arm along x, one along z, or both (the most often); each leaves
      // a gap of 2 to the next post, so every cell can be reached.
      const int r = Random::range_int(1, 6);
      const int arms = r >= 3 ? 3 : r;
      if (arms & 1) box(Vec3(gx + 1.25f, 1, static_cast<float>(gz)), Vec3(2.5f, 2, 1), Layers::kWall);
      if (arms & 2) box(Vec3(static_cast<float>(gx), 1, gz + 1.25f), Vec3(1, 2, 2.5f), Layers::kWall);
    }
  return walls;
}

}  // namespace bench
