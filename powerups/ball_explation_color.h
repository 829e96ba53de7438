#pragma once
// On the effect a shell leaves: takes the arena theme's trail colour.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class Material;
class ParticleSystem;
}  // namespace rb

class ball_explation_color : public rb::Component {
 public:
  std::shared_ptr<rb::Material> mat;
  rb::Ref<rb::ParticleSystem> exp;

 protected:
  void on_created() override;
};
