#pragma once
// On the shrapnel shell: it glows from pink to red and, shortly before its
// lifetime ends, bursts into a ring of plain balls (sharapnel_position).
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace rb {
class MeshRenderer;
}
namespace Complete {
class ball_bullet;
}

class sharapnel_out : public rb::Component {
 public:
  rb::Ref<Complete::ball_bullet> bullet;
  rb::Template pos;  // the burst emitter; its root carries a sharapnel_position
  rb::Quat rotation = rb::quat_identity();
  rb::Color orginal;
  rb::Ref<rb::MeshRenderer> mesh_mat;
  float r = 0;

  rb::Task burst();

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_frame() override;

 private:
  void set_colour(rb::Color c);
};
