/*
 * Turns Bullet's contact points into one-time events for pairs of colliders that start to touch.
 * collect() compares each point's pair with the set kept from the previous step and queues an
 * event for a new one; deliver() later empties the queue and calls the components on both sides.
 * The two share queue_ and pending_index_, which maps a pair to its place in the queue, so both
 * must be emptied together.
 */
#include "platform/physics/Contacts.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Convert.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/World.h"

namespace rb::physics {

namespace {

// A pair begins when its shapes are this close and ends when they are
// further apart than the looser figure, so a resting contact that hovers
// around zero is not reported again and again.
constexpr float kEnterDistance = 0.005f;
// A pair 0.02 apart is thus kept if it already touched, but does not begin if it is new.
constexpr float kStayDistance = 0.03f;

// The smaller id goes in the upper half, so (7, 3) and (3, 7) give the same key.
uint64_t pair_key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// The objects a callback for `c` goes to: its own, and its body's if that
// is another object.
void receivers(Collider& c, std::vector<Component*>& out) {
  out.clear();
  GameObject& own = c.game_object();
  for (auto& comp : own.components()) out.push_back(comp.get());
  if (Rigidbody* body = c.attached_rigidbody(); body && &body->game_object() != &own)
    for (auto& comp : body->game_object().components()) out.push_back(comp.get());
}

bool still_there(const Ref<Collider>& c) { return c && c->in_world(); }

}  // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
  current_.clear();
  if (debug_enabled) debug_points.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderSlot* a = World::collider_of(m->getBody0(), pt.m_index0);
      ColliderSlot* b = World::collider_of(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      const uint64_t key = pair_key(a->id, b->id);
      // previous_ does not change during the loop, so later points of a new pair still count as
      // new and join its event.
      const bool known = previous_.count(key) != 0;
      if (pt.getDistance() > (known ? kStayDistance : kEnterDistance)) continue;
      current_.insert(key);
      ContactPoint cp;
      cp.point = to_glm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
      cp.normal = to_glm(pt.m_normalWorldOnB);  // from b towards a
      cp.this_collider = a->collider;
      cp.other_collider = b->collider;
      cp.separation = pt.getDistance();
      if (debug_enabled) debug_points.push_back(cp);
      if (known) continue;
      // Events wait for deliver(), even across several collects; a pair already queued gets more
      // points, not a second event.
      auto it = pending_index_.find(key);
      if (it == pending_index_.end()) {
        Event ev;
        ev.a = a->collider;
        ev.b = b->collider;
        ev.trigger = a->collider->is_trigger() || b->collider->is_trigger();
        if (a->body) ev.velocity_a = a->body->pre_step_velocity;
        if (b->body) ev.velocity_b = b->body->pre_step_velocity;
        it = pending_index_.emplace(key, queue_.size()).first;
        queue_.push_back(std::move(ev));
      }
      Event& ev = queue_[it->second];
      if (ev.a.raw() != a->collider) {  // the same pair, seen the other way round
        std::swap(cp.this_collider, cp.other_collider);
        cp.normal = -cp.normal;
      }
      ev.points.push_back(cp);
    }
  }
  // The old set ends up in current_, where the next collect() clears it.
  previous_.swap(current_);
}

void ContactTracker::deliver() {
  std::vector<Event> queue;
  // Taken out first, so callbacks that lead to new events or to clear() do not disturb this loop.
  queue.swap(queue_);
  pending_index_.clear();
  std::vector<Component*> targets;
  for (Event& ev : queue) {
    // Side 0 tells a's components about b, side 1 the reverse.
    for (int side = 0; side < 2; ++side) {
      // A callback may have disabled either collider or deactivated its object.
      if (!still_there(ev.a) || !still_there(ev.b)) break;
      Collider& self = side == 0 ? *ev.a : *ev.b;
      Collider& other = side == 0 ? *ev.b : *ev.a;
      receivers(self, targets);
      if (ev.trigger) {
        for (Component* c : targets) c->on_trigger_entered(other);
        continue;
      }
      Contact contact;
      contact.collider = &other;
      contact.rigidbody = other.attached_rigidbody();
      contact.other = contact.rigidbody ? &contact.rigidbody->game_object() : &other.game_object();
      // Points are stored as seen from a, so side 1 flips its own copy.
      contact.points = ev.points;
      if (side == 1)
        for (ContactPoint& p : contact.points) {
          std::swap(p.this_collider, p.other_collider);
          p.normal = -p.normal;
        }
      // If a moved at 5 and b at 2 along an axis, a receives 3 and b receives -3.
      contact.relative_velocity = side == 0 ? ev.velocity_a - ev.velocity_b : ev.velocity_b - ev.velocity_a;
      for (Component* c : targets) c->on_contact_began(contact);
    }
  }
}

// Queued events stay in place; deliver() drops them if the collider is still out of the world by
// then.
void ContactTracker::forget(uint32_t id) {
  for (auto it = previous_.begin(); it != previous_.end();) {
    const uint32_t lo = static_cast<uint32_t>(*it & 0xFFFFFFFFu), hi = static_cast<uint32_t>(*it >> 32);
    it = (lo == id || hi == id) ? previous_.erase(it) : std::next(it);
  }
}

void ContactTracker::clear() {
  previous_.clear();
  current_.clear();
  pending_index_.clear();
  queue_.clear();
  debug_points.clear();
}

}  // namespace rb::physics
