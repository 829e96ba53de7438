// Camera projection, the main-camera rule and screen/world conversions.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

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
  static Camera& top_down(bool ortho = true) {
    GameObject& o = GameObject::create("Main Camera");
    o.set_tag("MainCamera");
    o.transform().set_position({0, 30, 0});
    o.transform().set_rotation(euler(90, 270, 0));
    auto& c = o.add_component<Camera>();
    c.orthographic = ortho;
    c.orthographic_size = 20;
    return c;
  }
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
