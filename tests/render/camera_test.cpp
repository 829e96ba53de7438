// Camera projection, the main-camera rule and screen/world conversions.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/TopDownCamera.h"

using namespace rb;

namespace {

class CameraTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::set_target_size({1280, 720});
  }
  void TearDown() override {
    Camera::set_target_size({0, 0});
    EngineTest::TearDown();
  }
  // The match camera: straight down, orthographic size 20.
  static Camera& top_down(bool ortho = true) { return rbtest::top_down_camera(20, 30, ortho); }
};

TEST_F(CameraTest, TopDownScreenUpIsWorldMinusXAndRightIsPlusZ) {
  Camera& c = top_down();
  const Vec3 centre = c.world_to_screen_point({0, 0, 0});
  EXPECT_NEAR(centre.x, 640, 0.01f);
  EXPECT_NEAR(centre.y, 360, 0.01f);
  EXPECT_NEAR(centre.z, 30, 1e-3f);
  // 20 units from the centre to the top edge (orthographic size).
  const Vec3 up = c.world_to_screen_point({-20, 0, 0});
  EXPECT_NEAR(up.x, 640, 0.01f);
  EXPECT_NEAR(up.y, 0, 0.01f);
  const Vec3 right = c.world_to_screen_point({0, 0, 10});
  EXPECT_NEAR(right.x, 640 + 10 * 18, 0.01f);  // 720 px / 40 units
  EXPECT_NEAR(right.y, 360, 0.01f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForBothProjections) {
  for (bool ortho : {true, false}) {
    Engine::reset();
    Camera& c = top_down(ortho);
    c.field_of_view = 50;
    for (Vec3 p : {Vec3(3, 0, -7), Vec3(-12, 1.5f, 20), Vec3(0, 0, 0)}) {
      const Vec3 s = c.world_to_screen_point(p);
      const Vec3 back = c.screen_to_world_point(s);
      EXPECT_NEAR(glm::length(back - p), 0, 1e-3f) << (ortho ? "ortho " : "perspective ") << p.x << "," << p.z;
      Vec3 origin, dir;
      c.screen_point_to_ray(Vec2(s), origin, dir);
      // The ray through the point's pixel passes through the point.
      const Vec3 to = p - origin;
      EXPECT_NEAR(glm::length(to - dir * glm::dot(to, dir)), 0, 1e-3f);
    }
  }
}

TEST_F(CameraTest, SwitchingProjectionAtRunTimeChangesTheMatrix) {
  Camera& c = top_down(true);
  const Mat4 ortho = c.projection_matrix();
  EXPECT_FLOAT_EQ(ortho[3][3], 1);
  c.orthographic = false;
  const Mat4 persp = c.projection_matrix();
  EXPECT_FLOAT_EQ(persp[3][3], 0);
  EXPECT_FLOAT_EQ(persp[2][3], 1);  // left-handed: +z into the screen
  // A perspective camera shows nearer things bigger.
  const float near_w = c.world_to_screen_point({0, 20, 5}).x - 640;
  const float far_w = c.world_to_screen_point({0, 0, 5}).x - 640;
  EXPECT_GT(near_w, far_w * 1.5f);
}

// With a minimum aspect, a view narrower than it shows the same world width
// (the size grows); a view at least that wide keeps the size.
TEST_F(CameraTest, NarrowViewsWidenTheOrthographicSizeToKeepTheWidth) {
  Camera& c = top_down();
  c.min_orthographic_aspect = 16.0f / 9.0f;
  const float width_at_16_9 = 2 * 20 * 16.0f / 9.0f;
  const struct {
    Vec2 pixels;
    float size;  // half the view height shown
  } cases[] = {
      {{1280, 720}, 20}, {{2560, 1080}, 20}, {{1024, 768}, width_at_16_9 / 2 / (1024.0f / 768)},
      {{720, 1280}, width_at_16_9 / 2 / (720.0f / 1280)}};
  for (const auto& k : cases) {
    Camera::set_target_size(k.pixels);
    EXPECT_NEAR(c.view_orthographic_size(), k.size, 1e-3f) << k.pixels.x << "x" << k.pixels.y;
    // The top edge of the picture is that far from the centre.
    EXPECT_NEAR(c.world_to_screen_point({-k.size, 0, 0}).y, 0, 0.05f) << k.pixels.x << "x" << k.pixels.y;
    if (k.pixels.x / k.pixels.y < 16.0f / 9.0f) {  // the 16:9 width just fits across
      EXPECT_NEAR(c.world_to_screen_point({0, 0, width_at_16_9 / 2}).x, k.pixels.x, 0.05f);
    }
  }
  c.min_orthographic_aspect = 0;
  Camera::set_target_size({720, 1280});
  EXPECT_FLOAT_EQ(c.view_orthographic_size(), 20) << "without a minimum the size is kept";
}

TEST_F(CameraTest, BadSettingsGiveAUsableProjection) {
  Camera& c = top_down(false);
  c.field_of_view = NAN;
  c.near_clip = -1;
  c.far_clip = 0;
  const Mat4 p = c.projection_matrix(0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
  GameObject& untagged = GameObject::create("Other");
  untagged.add_component<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = top_down();
  Camera& second = top_down();
  EXPECT_EQ(Camera::main(), &first);
  first.set_enabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.game_object().set_active(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first.set_enabled(true);
  EXPECT_EQ(Camera::main(), &first);
}

}  // namespace
