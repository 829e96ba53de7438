#include "content/scenes/CameraRig.h"

#include <memory>

#include "match/CameraControl.h"
#include "common/CameraShake.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace content::scenes {

namespace {

// Enabled as the deciding round ends: a slow zoom while the rig glides over
// the survivor. It stops at the zoomed size; the winner screen then switches
// the camera to perspective.
std::shared_ptr<rb::AnimationClip> victory_zoom(rb::Camera& cam) {
  auto clip = std::make_shared<rb::AnimationClip>("victory_zoom");
  clip->custom(
      [cam = rb::Ref<rb::Camera>(&cam)](rb::Vec4 v) {
        if (cam) cam->orthographic_size = v.x;
      },
      {{0.0f, rb::Vec4(kOrthographicSize)}, {1.5f, rb::Vec4(kVictoryZoomSize)}}, rb::Ease::Smooth);
  return clip;
}

}  // namespace

Complete::CameraControl& make_camera_rig(bool victory_zoom_animation) {
  auto& rig = rb::GameObject::create("CameraRig");
  rig.transform().set_position(rb::Vec3(0, kRigHeight, 0));
  rig.transform().set_rotation(rb::look_rotation(rb::Vec3(0, -1, 0), rb::Vec3(-1, 0, 0)));
  auto& control = rig.add_component<Complete::CameraControl>();

  auto& cam_obj = rb::GameObject::create("Main Camera", &rig.transform());
  cam_obj.set_tag("MainCamera");
  auto& cam = cam_obj.add_component<rb::Camera>();
  cam.orthographic = true;
  cam.orthographic_size = kOrthographicSize;
  // On views narrower than 16:9 the whole arena width still shows.
  cam.min_orthographic_aspect = 16.0f / 9.0f;
  cam.far_clip = 200;
  cam.background = rb::Color(0.08f, 0.09f, 0.11f);
  control.shake = &cam_obj.add_component<CameraShake>();
  // The ears ride with the camera: a tank's sounds come from its side of
  // the screen, the arena's edges at 16:9 being wholly left and right.
  cam_obj.add_component<rb::AudioListener>().half_width = kOrthographicSize * 16.0f / 9.0f;

  if (victory_zoom_animation) {
    auto& anim = cam_obj.add_component<rb::Animator>();
    anim.add_state("victory_zoom", victory_zoom(cam));
    anim.set_default_state("victory_zoom");
  }
  return control;
}

}  // namespace content::scenes
