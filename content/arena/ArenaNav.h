#pragma once
// Bakes the navigation mesh of an arena once its walls are in the physics
// world, before any other first-frame step of the arena runs (the spawn
// component re-places tanks whose agents then attach to the new mesh).
#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

namespace content::arena {

class ArenaNav : public rb::Component {
 public:
  rb::NavBakeSettings settings;
  bool baked() const { return generation_ != 0; }

  int execution_order() const override { return -1000; }

 protected:
  void on_first_frame() override;
  void on_destroyed() override;

 private:
  uint32_t generation_ = 0;
};

}  // namespace content::arena
