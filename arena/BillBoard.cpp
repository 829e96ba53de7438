/*
 * Copies the main camera's rotation every frame; without one, nothing changes.
 */
#include "arena/BillBoard.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void BillBoard::on_frame() {
  if (rb::Camera* cam = rb::Camera::main()) transform().set_rotation(cam->transform().rotation());
}
