#pragma once
// Keeps the health bar's canvas in one orientation however the tank turns.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Complete {

class UIDirectionControl : public rb::Component {
 public:
  bool m_UseRelativeRotation = true;
  rb::Quat m_RelativeRotation = rb::quat_identity();

 protected:
  void on_first_frame() override;
  void on_frame() override;
};

}  // namespace Complete
