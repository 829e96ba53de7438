#pragma once
// The match camera as tests place it: `height` above the origin looking
// straight down, screen up along world -x and right along +z, orthographic
// with half-height `size` unless told otherwise, over a black background.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace rbtest {

inline rb::Camera& top_down_camera(float size = 10, float height = 20, bool orthographic = true) {
  rb::GameObject& o = rb::GameObject::create("Main Camera");
  o.set_tag("MainCamera");
  o.transform().set_position({0, height, 0});
  o.transform().set_rotation(rb::euler(90, 270, 0));
  auto& c = o.add_component<rb::Camera>();
  c.orthographic = orthographic;
  c.orthographic_size = size;
  c.background = rb::Color::black();
  return c;
}

}  // namespace rbtest
