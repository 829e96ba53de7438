#pragma once
// The physics pieces of an arena's objects, kept apart from the drawing ones.
#include "platform/core/GameObject.h"

namespace content::arena {

// A static box collider in the object's local space.
void add_box_collider(rb::GameObject& o, rb::Vec3 size = rb::Vec3(1), rb::Vec3 centre = rb::Vec3(0));
// The same for what shells bounce off (walls, planters, gates, border):
// bouncy and smooth, since two colliders combine by their average and a
// shell must leave a wall as fast as it came.
void add_wall_collider(rb::GameObject& o, rb::Vec3 size = rb::Vec3(1), rb::Vec3 centre = rb::Vec3(0));
// A kinematic body without gravity: a wall that moves by its transform.
void make_moving_wall(rb::GameObject& o);

}  // namespace content::arena
