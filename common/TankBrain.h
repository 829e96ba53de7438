#pragma once
// What the rest of the game reads of a computer tank's brain (ai/
// StateController derives from this class and owns these fields): whether a
// tank has one at all, its patrol list, whose first point the power-ups
// rewrite to lure it, and its engine sound, which the pause panel mutes.
#include "common/TransformList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class AudioSource;
}

class TankBrain : public rb::Component {
 public:
  // Patrol points, visited in order; one list object shared with whoever
  // handed it over.
  SharedTransformList wayPointList = make_transform_list();
  // The tank's engine.
  rb::Ref<rb::AudioSource> movement_sounds;
};
