#pragma once
// Fades and locks a whole interface subtree: its alpha multiplies every
// graphic below it; non-interactable or non-blocking groups take no pointer
// events. An animator's opacity track can drive it.
#include <cstdint>

#include "platform/anim/Tintable.h"
#include "platform/core/Component.h"

namespace rb {

class CanvasGroup : public Component, public Tintable {
 public:
  CanvasGroup() { ++made_or_gone_; }
  ~CanvasGroup() override { ++made_or_gone_; }

  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;

  // Bumps whenever a group is made or destroyed anywhere: with the
  // transforms' hierarchy count, it tells when the groups above an element
  // may have changed.
  static uint64_t made_or_gone() { return made_or_gone_; }

  Color tint() const override { return {1, 1, 1, alpha}; }
  void set_tint(const Color& c) override { alpha = c.a; }

 private:
  static inline uint64_t made_or_gone_ = 0;
};

}  // namespace rb
