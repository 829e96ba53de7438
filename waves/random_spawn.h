#pragma once
// The spawn points of an arena: its direct children, split by side (z <= 0
// is player 1's). When the arena is created the match controller switches
// to these lists; on every arena after the first it also puts every tank of
// the match back at a point of its side and re-activates it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class random_spawn : public rb::Component {
 public:
  std::vector<rb::Ref<rb::Transform>> p1_spawn_position;
  std::vector<rb::Ref<rb::Transform>> p2_spawn_position;
  static rb::Ref<random_spawn> rnd;

  // The first record (the player) goes to a player-1 point, all others to
  // player-2 points.
  void reset();

 protected:
  void on_created() override;
  void on_first_frame() override;
};
