#pragma once
// Keeps a label or marker turned like the main camera.
#include "platform/core/Component.h"

class BillBoard : public rb::Component {
 protected:
  void on_frame() override;
};
