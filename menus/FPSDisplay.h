#pragma once
// A frame-time read-out for testing: "16.7 ms (60 fps)", smoothed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class Text;
}

class FPSDisplay : public rb::Component {
 public:
  rb::Ref<rb::Text> write;

 protected:
  void on_frame() override;

 private:
  float deltaTime = 0;
};
