#pragma once
// Position moves of non-kinematic bodies: swept against what does not give
// way (static and kinematic colliders), sliding along it. Bodies that do
// give way are left to the solver, which pushes them. Internal.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/core/Math.h"

namespace rb::physics {

struct BodySlot;

// Where the body (at rotation `t`) ends when it moves from `from` towards `to`.
Vec3 swept_move(btDiscreteDynamicsWorld& world, const BodySlot& body, const btTransform& t, Vec3 from, Vec3 to);

}  // namespace rb::physics
