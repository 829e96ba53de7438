#pragma once
// Fades and locks a whole interface subtree: its alpha multiplies every
// graphic below it; non-interactable or non-blocking groups take no pointer
// events. An animator's opacity track can drive it.
#include "platform/anim/Tintable.h"
#include "platform/core/Component.h"

namespace rb {

class CanvasGroup : public Component, public Tintable {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;

  Color tint() const override { return {1, 1, 1, alpha}; }
  void set_tint(const Color& c) override { alpha = c.a; }
};

}  // namespace rb
