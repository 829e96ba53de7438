/*
 * Copies the main camera's orientation every frame; with no main camera the rotation stays as it
 * was.
 */
#include "arena/look_camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void look_camera::on_frame() {
  if (rb::Camera* cam = rb::Camera::main())
    transform().set_rotation(rb::look_rotation(cam->transform().forward(), cam->transform().up()));
}
