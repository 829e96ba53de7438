#pragma once
// Faces along the main camera's view with the camera's up as up: the same
// facing as BillBoard, built from the two directions.
#include "platform/core/Component.h"

class look_camera : public rb::Component {
 protected:
  void on_frame() override;
};
