#pragma once
// The bonus spawn points of an arena: its direct children. It keeps which
// points were used since the last reset, so that pickups spread over the
// arena, and drives the spawner's timer every frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class bonus_spawn : public rb::Component {
 public:
  static rb::Ref<bonus_spawn> spawn;
  std::vector<rb::Ref<rb::Transform>> positions;
  std::vector<int> spawned_count;

  // Picks the point for a new pickup and records it: a point not used since
  // the record was last cleared, and the record is cleared once all but one
  // have been used. -1 when the arena has no points.
  int choose_point();

 protected:
  void on_created() override;
  void on_frame() override;
};
