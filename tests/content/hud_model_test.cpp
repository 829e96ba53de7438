#include <gtest/gtest.h>

#include <string>

#include "content/scenes/CameraRig.h"
#include "content/scenes/HudModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace rbtest;

namespace {

class HudModelTest : public EngineTest {
 protected:
  void TearDown() override {
    rb::Camera::set_target_size({0, 0});
    EngineTest::TearDown();
  }
};

}  // namespace

// The score-side tank models ride on the match camera. A portrait screen
// widens the view; the models must keep their size beside the interface and
// stay wholly in front of the camera's near plane (before, a tall phone cut
// their tops off and showed a flat bar with a long line for a barrel).
TEST_F(HudModelTest, KeepsItsSizeAndStaysInFrontOfTheCameraOnEveryScreenShape) {
  content::scenes::make_camera_rig(false);
  const rb::Camera& cam = *rb::Camera::main();
  rb::GameObject& eye = cam.game_object();

  auto& holder = rb::GameObject::create("Model", &eye.transform());
  auto& place = holder.add_component<content::scenes::HudModel>();
  place.screen = rb::Vec2(0.15f, 0.9f);
  place.height = 0.04f;

  float unit_pixels_landscape = 0;
  for (rb::Vec2 screen : {rb::Vec2(1280, 720), rb::Vec2(720, 1280), rb::Vec2(1080, 2520)}) {
    const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    rb::Camera::set_target_size(screen);
    step();
    const rb::Transform& t = holder.transform();
    // Where it sits on the screen, as fractions from the bottom left
    // (screen points count down from the top).
    const rb::Vec3 at = cam.world_to_screen_point(t.position());
    EXPECT_NEAR(at.x / screen.x, 0.15f, 1e-3f) << size;
    EXPECT_NEAR(1 - at.y / screen.y, 0.9f, 1e-3f) << size;
    // One unit of the model, in pixels, measured on the shorter side.
    const rb::Vec3 a = cam.world_to_screen_point(t.transform_point({0, 0, 0}));
    const rb::Vec3 b = cam.world_to_screen_point(t.transform_point({1, 0, 0}));
    const float unit_pixels = glm::length(rb::Vec2(b - a));
    if (unit_pixels_landscape == 0) unit_pixels_landscape = unit_pixels;
    EXPECT_NEAR(unit_pixels, 0.04f * std::min(screen.x, screen.y), 0.5f) << size;
    // Two model units towards the camera (more than any model here reaches)
    // is still beyond the near plane.
    const rb::Vec3 nearest = eye.transform().inverse_transform_point(t.transform_point({0, 0, -2}));
    EXPECT_GT(nearest.z, cam.near_clip) << size;
  }
  EXPECT_GT(unit_pixels_landscape, 0);
}

// At night the models light themselves in their own colour, as a repaint
// gives it, so they read beside the score digits; by day, and before an
// arena brings its sun, they are lit like everything else.
TEST_F(HudModelTest, GlowsInItsOwnColourOnlyWithTheSunDown) {
  content::scenes::make_camera_rig(false);
  auto& holder = rb::GameObject::create("Model", &rb::Camera::main()->game_object().transform());
  holder.add_component<content::scenes::HudModel>();
  auto& part = rb::GameObject::create("Hull", &holder.transform());
  auto& r = part.add_component<rb::MeshRenderer>(rb::Mesh::box(rb::Vec3(1)));
  r.material()->color = rb::Color(1, 0.2f, 0.1f);
  const rb::Color& glow = r.material()->emission;

  step();
  EXPECT_EQ(glow, rb::Color::black()) << "no sun yet";

  auto& sun = rb::GameObject::create("Sun").add_component<rb::Light>(rb::LightType::Directional);
  struct Case {
    const char* when;
    rb::Vec3 sun_euler;
    rb::Color paint;
    rb::Color expected;
  };
  const Case cases[] = {
      {"night", {300, 0, 0}, {1, 0.2f, 0.1f}, {0.8f, 0.16f, 0.08f}},
      {"night, repainted", {300, 0, 0}, {0, 0.5f, 1}, {0, 0.4f, 0.8f}},
      {"day", {50, 330, 0}, {0, 0.5f, 1}, rb::Color::black()},
      {"night again", {300, 0, 0}, {0, 0.5f, 1}, {0, 0.4f, 0.8f}},
  };
  for (const Case& c : cases) {
    sun.transform().set_euler_angles(c.sun_euler);
    r.material()->color = c.paint;
    step();
    EXPECT_NEAR(glow.r, c.expected.r, 1e-4f) << c.when;
    EXPECT_NEAR(glow.g, c.expected.g, 1e-4f) << c.when;
    EXPECT_NEAR(glow.b, c.expected.b, 1e-4f) << c.when;
  }
}
