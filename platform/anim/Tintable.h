#pragma once
// Anything an animation can colour or fade: interface graphics, canvas
// groups, or a game's own adapter (a renderer's material colour).
#include "platform/core/Colour.h"

namespace rb {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void set_tint(const Color& c) = 0;
};

}  // namespace rb
