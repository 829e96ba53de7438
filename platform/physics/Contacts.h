#pragma once
// Pairs of colliders that touch after a step, compared with the step
// before: new pairs become contact-began or trigger-entered callbacks,
// delivered on the main thread once the step is over.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

class btDispatcher;

namespace rb::physics {

struct ColliderSlot;

class ContactTracker {
 public:
  // Reads the narrow phase's manifolds after a step and queues what began.
  void collect(btDispatcher& dispatcher);
  void deliver();
  // A collider left the world: its pairs end, so a return counts again.
  void forget(uint32_t collider_id);
  void clear();

  // Contact points of the last step, for debug drawing.
  bool debug_enabled = false;
  std::vector<ContactPoint> debug_points;

 private:
  struct Event {
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> points;   // normals point towards a
    Vec3 velocity_a{0}, velocity_b{0};
  };
  std::unordered_set<uint64_t> previous_, current_;
  std::unordered_map<uint64_t, size_t> pending_index_;
  std::vector<Event> queue_;
};

}  // namespace rb::physics
