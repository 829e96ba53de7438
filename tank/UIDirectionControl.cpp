/*
 * Takes the parent's local rotation on the first frame and reapplies it as world rotation every
 * frame, undoing the tank's turns.
 */
#include "tank/UIDirectionControl.h"

#include "platform/core/GameObject.h"

namespace Complete {

void UIDirectionControl::on_first_frame() {
  if (rb::Transform* parent = transform().parent()) m_RelativeRotation = parent->local_rotation();
}

void UIDirectionControl::on_frame() {
  if (m_UseRelativeRotation) transform().set_rotation(m_RelativeRotation);
}

}  // namespace Complete
