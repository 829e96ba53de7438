/*
 * Gives arena objects their colliders and bodies; a wall collider is a plain box whose material is
 * then changed.
 */
#include "content/arena/ArenaPhysics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content::arena {

void add_box_collider(rb::GameObject& o, rb::Vec3 size, rb::Vec3 centre) {
  auto& box = o.add_component<rb::BoxCollider>();
  box.set_size(size);
  box.set_centre(centre);
}

void add_wall_collider(rb::GameObject& o, rb::Vec3 size, rb::Vec3 centre) {
  add_box_collider(o, size, centre);
  // The helper returns nothing, so the box it just added is looked up again on the object.
  auto* box = o.get_component<rb::BoxCollider>();
  box->set_bounciness(1);
  box->set_friction(0);
}

void make_moving_wall(rb::GameObject& o) {
  auto& body = o.add_component<rb::Rigidbody>();
  body.set_is_kinematic(true);
  body.set_use_gravity(false);
}

}  // namespace content::arena
