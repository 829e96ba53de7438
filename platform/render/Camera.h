#pragma once
// A camera at its object's transform, looking along the transform's forward
// (+z local) with +y local as screen up. View space is left-handed like the
// world: x right, y up, z into the screen.
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera, on an active object, tagged "MainCamera"; null if none.
  static Camera* main();
  // Enabled cameras on active objects, by depth then creation order.
  static std::vector<Camera*> all_cameras();

  bool orthographic = false;
  float orthographic_size = 5;   // half the view height in world units
  // Views narrower than this aspect grow the orthographic size so that the
  // width this aspect would show still shows (0: the size is kept at any shape).
  float min_orthographic_aspect = 0;
  float field_of_view = 60;      // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000;
  CameraClear clear = CameraClear::SolidColor;
  Color background{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;               // lower draws first

  // Aspect used when none is given: the renderer's framebuffer (or the input
  // screen size), 16:9 when nothing is known yet (headless).
  float aspect() const;
  Vec2 pixel_size() const;

  // Half the view height in world units for a view of this aspect.
  float view_orthographic_size(float aspect) const;
  float view_orthographic_size() const { return view_orthographic_size(aspect()); }

  Mat4 view_matrix() const;
  // OpenGL clip space (z in [-1, 1]).
  Mat4 projection_matrix() const { return projection_matrix(aspect()); }
  Mat4 projection_matrix(float aspect) const;

  // Pixels with the origin at the top left (like pointer positions); z is the
  // distance in front of the camera along its forward axis.
  Vec3 world_to_screen_point(Vec3 world) const;
  // A screen point (pixels, top-left origin) at distance z in front of the camera.
  Vec3 screen_to_world_point(Vec3 screen) const;
  // Origin and unit direction of the ray under a screen point.
  void screen_point_to_ray(Vec2 screen, Vec3& origin, Vec3& direction) const;

  // The renderer tells cameras the framebuffer size each frame.
  static void set_target_size(Vec2 pixels);
  static Vec2 target_size();
};

}  // namespace rb
