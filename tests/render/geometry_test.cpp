// Camera-facing geometry (lines, text, particles) and the culling and
// shadow-fitting maths, all without GL.
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderMath.h"
#include "platform/render/SpriteBuilder.h"
#include "platform/render/TextMesh.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

class GeometryTest : public rbtest::EngineTest {
 protected:
  // The top-down match camera's placement.
  static Mat4 top_down() { return glm::translate(Mat4(1), Vec3(0, 30, 0)) * glm::mat4_cast(euler(90, 270, 0)); }
};

TEST_F(GeometryTest, LaserRibbonFacesTheCameraWithWidthAndColourAlongIt) {
  auto& line = GameObject::create("Laser").add_component<LineRenderer>();
  line.set_positions({{0, 1, 0}, {0, 1, 5}, {0, 1, 10}});
  line.start_width = 1;
  line.end_width = 0.2f;
  line.start_color = Color::red();
  line.end_color = Color(0, 0, 1, 0);
  SpriteBuilder b;
  b.begin(top_down());
  b.add(line);
  ASSERT_EQ(b.quad_count(), 2);
  ASSERT_EQ(b.batches().size(), 1u);
  EXPECT_EQ(b.batches()[0].blend, BlendMode::Additive);  // no material: a glowing beam
  const auto& v = b.vertices();
  // Seen from above the ribbon spreads along x (across the beam), flat in y.
  EXPECT_NEAR(std::abs(v[0].pos.x - v[1].pos.x), 1.0f, 1e-4f);
  EXPECT_NEAR(v[0].pos.y, 1, 1e-4f);
  // Half-way the width is 0.6 on both sides of the joint, so the ribbon has no step.
  EXPECT_NEAR(std::abs(v[2].pos.x - v[3].pos.x), 0.6f, 1e-4f);
  EXPECT_NEAR(std::abs(v[4].pos.x - v[5].pos.x), 0.6f, 1e-4f);
  EXPECT_NEAR(std::abs(v[6].pos.x - v[7].pos.x), 0.2f, 1e-4f);
  EXPECT_EQ(v[0].rgba & 0xFF, 255u);  // red at the start
  EXPECT_EQ(v[2].rgba >> 24, 128u);   // alpha half-way
  EXPECT_EQ(v[6].rgba >> 24, 0u);
}

TEST_F(GeometryTest, DegenerateLinesDrawNothing) {
  auto& line = GameObject::create("Laser").add_component<LineRenderer>();
  SpriteBuilder b;
  b.begin(top_down());
  for (auto pts : {std::vector<Vec3>{}, std::vector<Vec3>{{1, 1, 1}}, std::vector<Vec3>{{1, 1, 1}, {1, 1, 1}}}) {
    line.set_positions(pts);
    b.add(line);
  }
  EXPECT_EQ(b.quad_count(), 0);
  EXPECT_TRUE(b.batches().empty());
  line.set_position_count(-3);
  EXPECT_EQ(line.position_count(), 0);
  EXPECT_EQ(line.get_position(5), Vec3(0));
}

TEST_F(GeometryTest, TextMeshIsCentredAndReadsLeftToRightForTheCamera) {
  GameObject& o = GameObject::create("Countdown");
  o.transform().set_position({4, 2, -3});
  o.transform().set_rotation(euler(90, 270, 0));  // turned like the camera
  auto& t = o.add_component<TextMesh>();
  t.text = "12";
  t.character_size = 2;
  SpriteBuilder b;
  b.begin(top_down());
  b.add(t);
  ASSERT_EQ(b.quad_count(), 2);
  Aabb box;
  for (const auto& v : b.vertices()) box.add(v.pos);
  EXPECT_NEAR(box.center().x, 4, 0.3f);
  EXPECT_NEAR(box.center().z, -3, 0.3f);
  EXPECT_NEAR(box.lo.y, 2, 1e-4f);  // flat, facing up at the camera
  EXPECT_NEAR(box.hi.y, 2, 1e-4f);
  EXPECT_LT(box.hi.x - box.lo.x, 2.0f);  // one line is at most one character size high
  // "1" comes before "2" along screen right (+z).
  const float first = (b.vertices()[0].pos.z + b.vertices()[1].pos.z) / 2;
  const float second = (b.vertices()[4].pos.z + b.vertices()[5].pos.z) / 2;
  EXPECT_LT(first, second);
}

TEST_F(GeometryTest, AlphaParticlesAreSortedBackToFront) {
  auto& p = GameObject::create("Smoke").add_component<ParticleSystem>();
  p.emission_rate = 0;
  p.start_speed = 0;
  p.emit(30);
  SpriteBuilder b;
  Mat4 cam = glm::translate(Mat4(1), Vec3(0, 0, -20));  // looking along +z
  b.begin(cam);
  b.add(p);
  ASSERT_EQ(b.quad_count(), 30);
  float last = 1e9f;
  for (int q = 0; q < 30; ++q) {
    const float z = b.vertices()[q * 4].pos.z;
    EXPECT_LE(z, last + 1e-4f);
    last = z;
  }
}

TEST_F(GeometryTest, FrustumKeepsWhatIsInViewAndDropsWhatIsNot) {
  const Mat4 view = glm::inverse(top_down());
  Mat4 proj(0);
  // Orthographic, 20 high, 16:9, near 0.3, far 100 (as Camera builds it).
  proj[0][0] = 1 / (20 * 16.0f / 9);
  proj[1][1] = 1 / 20.0f;
  proj[2][2] = 2 / 99.7f;
  proj[3][2] = -(100.3f) / 99.7f;
  proj[3][3] = 1;
  const Frustum f(proj * view);
  auto box = [](Vec3 c, float h) { return world_box(Bounds{c, Vec3(2 * h)}, Mat4(1)); };
  EXPECT_TRUE(f.intersects(box({0, 0, 0}, 1)));
  EXPECT_TRUE(f.intersects(box({-20.5f, 0, 0}, 1)));  // straddles the top edge
  EXPECT_FALSE(f.intersects(box({-23, 0, 0}, 1)));
  EXPECT_FALSE(f.intersects(box({0, 0, 40}, 1)));
  EXPECT_FALSE(f.intersects(box({0, 40, 0}, 1)));  // behind the camera
}

TEST_F(GeometryTest, WorldBoxOfARotatedScaledBox) {
  const Mat4 m = glm::translate(Mat4(1), Vec3(1, 2, 3)) * glm::mat4_cast(euler(0, 45, 0)) *
                 glm::scale(Mat4(1), Vec3(2, 1, 2));
  const Aabb b = world_box(Bounds{Vec3(0), Vec3(1)}, m);
  const float half = std::sqrt(2.0f);  // a 2 x 2 square turned 45 degrees
  EXPECT_NEAR(b.hi.x - 1, half, 1e-4f);
  EXPECT_NEAR(b.lo.z - 3, -half, 1e-4f);
  EXPECT_NEAR(b.hi.y - 2, 0.5f, 1e-4f);
}

TEST_F(GeometryTest, ShadowProjectionCoversReceiversAndCastersAbove) {
  Aabb receivers;
  receivers.add({-30, 0, -20});
  receivers.add({30, 0.5f, 20});
  Aabb casters;
  casters.add({-30, 0, -20});
  casters.add({30, 6, 20});
  const Vec3 sun = glm::normalize(Vec3(0.3f, -1, 0.5f));
  const Mat4 m = fit_shadow_projection(sun, receivers, casters, 1024);
  for (const Aabb* b : {&receivers, &casters})
    for (const Vec3& c : b->corners()) {
      const Vec4 p = m * Vec4(c, 1);
      if (b == &receivers) {
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
      }
      EXPECT_LE(std::abs(p.z), 1.0f);  // nothing clipped in depth
    }
  // Nearer the sun is smaller depth, like a camera looking along the rays.
  EXPECT_LT((m * Vec4(0, 6, 0, 1)).z, (m * Vec4(0, 0, 0, 1)).z);
  EXPECT_EQ(fit_shadow_projection(sun, Aabb{}, casters, 1024), Mat4(1));
}

}  // namespace
