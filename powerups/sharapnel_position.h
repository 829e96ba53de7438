#pragma once
// The shrapnel burst: a ring of launch points, each firing one plain ball
// along its forward direction.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace rb {
class AudioSource;
}

class sharapnel_position : public rb::Component {
 public:
  std::vector<rb::Ref<rb::Transform>> pos;
  rb::Template normal_ball;  // the fragment: a plain ball with a ball_bullet
  rb::Ref<rb::AudioSource> source;


  void shot();

 protected:
  void on_created() override;
};
