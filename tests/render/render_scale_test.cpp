// The scene drawn smaller than the window and scaled up under a full-size
// interface, and the choice of that scale from measured frame times.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "render/GlFixture.h"
#include "support/TopDownCamera.h"

using namespace rb;
using rbtest::Image;

namespace {

TEST(RenderScaleChoice, TheFloorKeepsHalfTheWindowAndNeverFewerThan720Lines) {
  const struct {
    int height;
    float floor;
  } cases[] = {{480, 1}, {720, 1}, {900, 0.8f}, {1080, 720.0f / 1080}, {1440, 0.5f}, {2160, 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RenderScale::floor_for(c.height), c.floor) << c.height;
}

// A frame whose cost is `fixed` ms plus `pixels` ms at the full size,
// the pixels' part shrinking with the area: the scale after `frames`.
struct Frames {
  RenderScale s;
  std::vector<float> seen;
  void frames(int n, double fixed, double pixels, double budget = 10) {
    for (int i = 0; i < n; ++i) {
      const double k = static_cast<double>(s.scale());
      if (s.frame(fixed + pixels * k * k, budget)) seen.push_back(s.scale());
    }
  }
};

TEST(RenderScaleChoice, GoesDownWhileOverBudgetAndUpAgainWhenThereIsRoom) {
  Frames r;
  r.s.pin(0);
  r.s.set_window_height(1440);
  r.frames(RenderScale::kRun - 1, 2, 20);
  EXPECT_EQ(r.s.scale(), 1.0f);  // one run of frames decides, not a frame
  r.frames(1, 2, 20);
  EXPECT_LT(r.s.scale(), 1.0f);
  r.frames(20 * RenderScale::kRun, 2, 20);
  // 2 + 20 s^2 <= 10 from s = 0.63; it settles there or just under, and
  // then stays: no swinging between two sizes.
  const float settled = r.s.scale();
  EXPECT_GE(settled, 0.5f);
  EXPECT_LE(2 + 20 * settled * settled, 10.0);
  const size_t changes = r.seen.size();
  r.frames(40 * RenderScale::kRun, 2, 20);
  EXPECT_EQ(r.seen.size(), changes);
  EXPECT_EQ(r.s.scale(), settled);
  // The load goes away: back up to the full size, step by step.
  r.frames(60 * RenderScale::kRun, 1, 4);
  EXPECT_EQ(r.s.scale(), 1.0f);
  for (size_t i = changes + 1; i < r.seen.size(); ++i) EXPECT_GT(r.seen[i], r.seen[i - 1]);
}

// Where scaling the picture up costs about what a smaller scene saves, the
// frames tell: a step that makes nothing faster tries the floor once, then
// goes back to the full size and waits before trying again.
TEST(RenderScaleChoice, AStepThatMakesNothingFasterIsTakenBack) {
  const auto run_with = [](double (*cost)(float), int runs) {
    RenderScale s;
    s.pin(0);
    s.set_window_height(1440);
    std::vector<float> seen;
    for (int i = 0; i < runs * RenderScale::kRun; ++i)
      if (s.frame(cost(s.scale()), 10)) seen.push_back(s.scale());
    return seen;
  };
  // No share helps: down, the floor, back to 1, and no more tries for a while.
  const auto flat = run_with([](float) { return 20.0; }, 3 + RenderScale::kNoGainRuns / 2);
  ASSERT_GE(flat.size(), 3u);
  EXPECT_LT(flat[0], 1.0f);
  EXPECT_EQ(flat[1], 0.5f);
  EXPECT_EQ(flat[2], 1.0f);
  EXPECT_EQ(flat.size(), 3u);
  // Only the floor helps (the picture scaled up by a whole factor).
  const auto floor_only = run_with([](float k) { return k <= 0.5f ? 9.0 : k < 1 ? 21.0 : 20.0; }, 40);
  ASSERT_GE(floor_only.size(), 2u);
  EXPECT_EQ(floor_only[1], 0.5f);
  EXPECT_EQ(floor_only.back(), 0.5f);
}

TEST(RenderScaleChoice, NeverBelowTheFloorPinnedOrNot) {
  Frames r;
  r.s.pin(0);
  r.s.set_window_height(1080);
  r.frames(50 * RenderScale::kRun, 50, 50);
  EXPECT_FLOAT_EQ(r.s.scale(), 720.0f / 1080);
  // A new window size starts again from the full size.
  r.s.set_window_height(720);
  EXPECT_EQ(r.s.scale(), 1.0f);
  r.frames(10 * RenderScale::kRun, 50, 50);
  EXPECT_EQ(r.s.scale(), 1.0f);  // 720 lines: nothing to give
  // Pinned: what was asked, held to the floor, whatever the frames cost.
  r.seen.clear();
  r.s.pin(0.5f);
  r.s.set_window_height(1080);
  EXPECT_FLOAT_EQ(r.s.scale(), 720.0f / 1080);
  r.s.set_window_height(1440);
  r.frames(10 * RenderScale::kRun, 0, 1);
  EXPECT_EQ(r.s.scale(), 0.5f);
  EXPECT_TRUE(r.seen.empty());
}

class SceneScaleTest : public rbtest::GlTest {
 protected:
  void TearDown() override {
    if (window()) window()->backend().render_scale = 1;
    if (overlay) Renderer::remove_overlay(overlay);
    rbtest::GlTest::TearDown();
  }
  // A green static ground, a red box in the middle, and interface pieces:
  // a half see-through white bar from (20, 2) to (40, 13), then a white
  // square from (2, 2) to (13, 13), whose odd edge a half-size picture
  // would blur.
  void scene() {
    rbtest::top_down_camera();
    auto& g = GameObject::create("Ground").add_component<MeshRenderer>(
        Mesh::plane({60, 60}), Material::make(Color(0, 0.6f, 0), ShadingMode::Unlit));
    g.is_static = true;
    box = &GameObject::create("Box");
    box->transform().set_position({0, 1, 0});
    box->add_component<MeshRenderer>(Mesh::box(Vec3(3)), Material::make(Color::red(), ShadingMode::Unlit));
  }
  void square() {
    overlay = Renderer::add_overlay([](const OverlayContext&) {
      const uint32_t white = 0xFFFFFFFFu, half = 0x80FFFFFFu;
      const OverlayVertex bar[] = {{{20, 2}, {0, 0}, half}, {{40, 2}, {1, 0}, half}, {{40, 13}, {1, 1}, half},
                                   {{20, 13}, {0, 1}, half}};
      const OverlayVertex v[] = {{{2, 2}, {0, 0}, white}, {{13, 2}, {1, 0}, white}, {{13, 13}, {1, 1}, white},
                                 {{2, 13}, {0, 1}, white}};
      const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
      Renderer::draw_overlay(bar, 4, idx, 6, nullptr);
      Renderer::draw_overlay(v, 4, idx, 6, nullptr);
    });
  }
  static bool near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
  }
  GameObject* box = nullptr;
  int overlay = 0;
};

TEST_F(SceneScaleTest, TheSceneIsDrawnSmallerAndTheInterfaceStaysSharp) {
  scene();
  square();
  GlBackend& b = window()->backend();
  b.render_scale = 0.5f;
  for (int i = 0; i < 3; ++i) {
    box->transform().set_position({0.2f * static_cast<float>(i), 1, 0});
    const Image img = frame();
    EXPECT_FLOAT_EQ(b.stats().scene_scale, 0.5f);
    EXPECT_EQ(b.frame_image_width(), kWidth / 2);
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::red()));
    EXPECT_TRUE(near(img.at(kWidth / 4, kHeight / 2), Color(0, 0.6f, 0)));
    // The square's edges fall on the window's own pixels.
    for (int k = 2; k < 13; ++k) {
      EXPECT_TRUE(near(img.at(k, 7), Color::white(), 0.01f)) << k;
      EXPECT_TRUE(near(img.at(7, k), Color::white(), 0.01f)) << k;
    }
    EXPECT_TRUE(near(img.at(13, 7), Color(0, 0.6f, 0), 0.01f));
    // At half the size each scene pixel is doubled, the box's edges too.
    int split = 0;
    for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; y += 2)
      for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 2)
        if (!near(img.at(x, y), img.at(x + 1, y + 1), 0.005f)) ++split;
    EXPECT_EQ(split, 0);
    // The first piece shown over the scaled-up scene still blends.
    EXPECT_TRUE(near(img.at(30, 7), Color(0.5f, 0.8f, 0.5f), 0.02f));
    EXPECT_TRUE(near(img.at(7, 13), Color(0, 0.6f, 0), 0.01f));
  }
  // Back to the full size.
  b.render_scale = 1;
  frame();
  EXPECT_FLOAT_EQ(b.stats().scene_scale, 1.0f);
  EXPECT_EQ(b.frame_image_width(), kWidth);
}

TEST_F(SceneScaleTest, TextStandingInTheSceneKeepsItAtTheFullSize) {
  scene();
  GameObject& label = GameObject::create("Count");
  label.transform().set_position({4, 1, 0});
  label.add_component<TextMesh>().text = "3";
  window()->backend().render_scale = 0.5f;
  frame();
  EXPECT_FLOAT_EQ(window()->backend().stats().scene_scale, 1.0f);
}

// A dim over the whole window composed once over a smaller scene and then
// brought up to date box by box matches one composed whole each frame.
TEST_F(SceneScaleTest, ADimOverAScaledSceneIsKeptUpToDateWithoutSeams) {
  scene();
  OverlayBatch batch;
  const auto quad = [&](float x0, float y0, float x1, float y1, uint32_t rgba) {
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.push_back({{x0, y0}, {0, 0}, rgba});
    batch.vertices.push_back({{x1, y0}, {1, 0}, rgba});
    batch.vertices.push_back({{x1, y1}, {1, 1}, rgba});
    batch.vertices.push_back({{x0, y1}, {0, 1}, rgba});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
  };
  quad(-10, -10, kWidth + 10.0f, kHeight + 10.0f, 0x80100808u);
  batch.add_draw(nullptr, 0, 6);
  overlay = Renderer::add_overlay([&](const OverlayContext&) { Renderer::draw_overlay(batch); });
  GlBackend& b = window()->backend();
  b.render_scale = 0.5f;
  frame();
  frame();
  int updated = 0;
  for (int i = 0; i < 6; ++i) {
    box->transform().set_position({-6 + 1.7f * static_cast<float>(i), 1, 0});
    frame();
    if (b.stats().composed_under == 1) ++updated;
  }
  EXPECT_GE(updated, 4);
  const Image kept = frame();
  b.static_layer = false;
  const Image whole = frame();
  b.static_layer = true;
  EXPECT_EQ(b.stats().composed_under, 2);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!near(kept.at(x, y), whole.at(x, y), 0.01f)) ++differing;
  EXPECT_EQ(differing, 0);
  // The dim blends over the ground, half and half.
  EXPECT_NEAR(kept.at(kWidth / 4, kHeight / 2).g, 0.6f * 0.5f + 0.03f * 0.5f, 0.03f);
}

}  // namespace
