#pragma once
// The pointer image: a picture drawn at the mouse in place of the system
// pointer, and back to the system pointer on reset.
#include "platform/ui/Sprite.h"

namespace rb {

class Cursor {
 public:
  // `hot_spot` in the picture's pixels from its top-left corner.
  static void set(SpritePtr picture, Vec2 hot_spot = Vec2(0));
  static void reset();
  static const SpritePtr& current();
  static Vec2 hot_spot();
};

}  // namespace rb
