/*
 * Picks out the cameras in use and converts between world space, clip space and top-left pixels.
 * The point conversions combine view_matrix and projection_matrix, with the aspect taken from
 * pixel_size, which prefers the one target size shared by every camera. No matrix is cached, so
 * each call sees the current transform and fields.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderRegistry.h"

namespace rb {

namespace {
Vec2 g_target{0};
}

Camera::Camera() { RenderRegistry<Camera>::add(this); }
Camera::~Camera() { RenderRegistry<Camera>::remove(this); }

Camera* Camera::main() {
  for (Camera* c : RenderRegistry<Camera>::all())
    if (c->is_active_and_enabled() && c->game_object().compare_tag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::all_cameras() {
  std::vector<Camera*> out;
  for (Camera* c : RenderRegistry<Camera>::all())
    if (c->is_active_and_enabled()) out.push_back(c);
  // A stable sort keeps cameras of equal depth in registry order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::set_target_size(Vec2 pixels) { g_target = pixels; }
Vec2 Camera::target_size() { return g_target; }

Vec2 Camera::pixel_size() const {
  // Both sides must be positive before a size is accepted, so aspect never divides by zero.
  if (g_target.x > 0 && g_target.y > 0) return g_target;
  const Vec2 screen = Input::screen_size();
  if (screen.x > 0 && screen.y > 0) return screen;
  return {1280, 720};
}

float Camera::aspect() const {
  const Vec2 s = pixel_size();
  return s.x / s.y;
}

Mat4 Camera::view_matrix() const {
  // Rigid inverse of the camera's placement; scale is ignored.
  const Transform& t = transform();
  // The conjugate of a unit quaternion is its inverse. The move by -position applies first, then
  // this rotation.
  const Mat4 r = glm::mat4_cast(glm::conjugate(t.rotation()));
  return r * glm::translate(Mat4(1), -t.position());
}

float Camera::view_orthographic_size(float aspect) const {
  const float h = orthographic_size > 0 && std::isfinite(orthographic_size) ? orthographic_size : 5;
  if (!(aspect > 0) || !std::isfinite(aspect)) return h;
  // With size 5, minimum aspect 1.6 and aspect 0.8 the half height becomes 10, so the half width
  // is 10 * 0.8 = 8, the same as 5 * 1.6.
  if (min_orthographic_aspect > aspect && std::isfinite(min_orthographic_aspect))
    return h * min_orthographic_aspect / aspect;
  return h;
}

Mat4 Camera::projection_matrix(float aspect) const {
  // The negated comparison also catches NaN, which fails every ordering test.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
  float n = near_clip, f = far_clip;
  if (!(n > 0) || !std::isfinite(n)) n = 0.01f;
  if (!(f > n) || !std::isfinite(f)) f = n + 1000;
  // Left-handed view space to GL clip space: +z goes into the screen.
  Mat4 p(0);
  if (orthographic) {
    const float h = view_orthographic_size(aspect);
    p[0][0] = 1 / (h * aspect);
    p[1][1] = 1 / h;
    // Depth is linear here: view z = n lands on -1 and z = f on 1.
    p[2][2] = 2 / (f - n);
    p[3][2] = -(f + n) / (f - n);
    p[3][3] = 1;
  } else {
    const float fov = std::clamp(std::isfinite(field_of_view) ? field_of_view : 60.0f, 1.0f, 179.0f);
    const float k = 1 / std::tan(fov * kDeg2Rad * 0.5f);
    p[0][0] = k / aspect;
    p[1][1] = k;
    p[2][2] = (f + n) / (f - n);
    // Copies view z into clip w, so the perspective divide is by distance ahead of the camera. At
    // z = n, clip z is -n and the divide gives -1.
    p[2][3] = 1;
    p[3][2] = -2 * f * n / (f - n);
  }
  return p;
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  const Vec2 px = pixel_size();
  const Vec4 view = view_matrix() * Vec4(world, 1);
  const Vec4 clip = projection_matrix(px.x / px.y) * view;
  // In perspective, w is 0 on the camera plane, so tiny values are replaced before dividing.
  // Points behind the camera keep a negative w; the returned z is then negative too.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * px.x, (0.5f - ndc.y * 0.5f) * px.y, view.z};
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
  Vec3 origin, dir;
  screen_point_to_ray(Vec2(screen), origin, dir);
  const float along = glm::dot(dir, transform().forward());
  if (orthographic) return origin + dir * screen.z;
  // screen.z counts along the forward axis while dir is a unit vector at an angle to it. If dir
  // advances 0.5 forward per unit, a depth of 10 needs 20 units of ray.
  return transform().position() + dir * (screen.z / (along > 1e-6f ? along : 1e-6f));
}

void Camera::screen_point_to_ray(Vec2 screen, Vec3& origin, Vec3& direction) const {
  const Vec2 px = pixel_size();
  const Mat4 inv = glm::inverse(projection_matrix(px.x / px.y) * view_matrix());
  const Vec2 ndc(screen.x / px.x * 2 - 1, 1 - screen.y / px.y * 2);
  // Unprojects the pixel at the near (-1) and far (1) depths; dividing by w undoes the
  // perspective.
  Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
  a /= a.w;
  b /= b.w;
  const Vec3 d = Vec3(b) - Vec3(a);
  direction = glm::length(d) > 1e-12f ? glm::normalize(d) : transform().forward();
  // The ray starts on the camera plane, not the near plane, so that
  // screen_to_world_point measures z from the camera.
  const Vec3 cam = transform().position();
  const float back = glm::dot(Vec3(a) - cam, transform().forward());
  origin = orthographic ? Vec3(a) - transform().forward() * back : cam;
}

}  // namespace rb
