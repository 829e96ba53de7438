#pragma once
// Where drawing shows a body that physics moves in fixed steps. Physics runs
// at 50 steps a second and drawing at the display's rate; drawn as it is, a
// driving tank stands still on every sixth frame at 60 Hz. The physics world
// keeps each body's world placement before and after its last step, and the
// renderer draws the body (and everything under it) blended between the two
// by how far the frame's time has run into the next step. Game logic never
// sees this: it reads the real transform.
#include "platform/core/Math.h"

namespace rb {

struct DrawPose {
  Vec3 from_position{0}, to_position{0};
  Quat from_rotation = quat_identity(), to_rotation = quat_identity();
  bool valid = false;  // false until the body's first step in the world
};

}  // namespace rb
