#pragma once
// What the match and the tanks use of the single-player wave controller
// (waves/round_controller, which derives from this class and owns the
// state): the counters and texts the round loop writes and reads, and the
// calls it makes at the wave boundaries. The match and the tanks include
// only this header, so the wave controller can build on both.
#include "common/TransformList.h"
#include "common/Tuning.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rb {
class Text;
class Transform;
}  // namespace rb

class WaveState : public rb::Component {
 public:
  // A patrol list handed round as one shared object (the arena's way points).
  using Waypoints = SharedTransformList;

  // The scene's wave controller; none outside single player.
  static rb::Ref<WaveState> rc;

  // Waves the player has cleared.
  int level = 0;
  // Tanks destroyed since the scene started, the player's own included.
  int kills = 0;
  // Driving speed of the computer tanks; falls with the waves.
  float speed = tuning::kComputerSpeed;
  // The wave counter and the new-best label; the round loop writes them.
  rb::Ref<rb::Text> wave_text;
  rb::Ref<rb::Text> new_record;
  // The camera's centre point; the end of the game floats its label there.
  rb::Vec3 average_pos{0};

  // The next computer tank, at the start of every wave after the first.
  virtual void tank_spawn() = 0;
  // After that wave's start delay: the new tank's patrol list, and the tank
  // joins the match.
  virtual void get_waypoint(const Waypoints& waypoint) = 0;
  // The player's tank back to its own colour.
  virtual void flash_reset() = 0;
};
