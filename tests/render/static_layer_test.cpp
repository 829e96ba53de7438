// The cached picture of the static meshes: frames drawn over it must look
// like frames drawn whole, and any change to what it shows draws it again.
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "render/GlFixture.h"
#include "support/TopDownCamera.h"

using namespace rb;
using rbtest::Image;

namespace {

class StaticLayerTest : public rbtest::GlTest {
 protected:
  void TearDown() override {
    if (window()) window()->backend().static_layer = true;
    rbtest::GlTest::TearDown();
  }

  Camera& top_down() {
    cam = &rbtest::top_down_camera();
    return *cam;
  }
  MeshRenderer& still(const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 at, Color c,
                      ShadingMode mode = ShadingMode::Lit) {
    GameObject& o = GameObject::create(name);
    o.transform().set_position(at);
    auto& r = o.add_component<MeshRenderer>(std::move(mesh), Material::make(c, mode));
    r.is_static = true;
    return r;
  }
  // Ground, two walls and a moving box, under the morning sun.
  void arena() {
    top_down();
    still("Ground", Mesh::plane({60, 60}), Vec3(0), Color(0.8f, 0.8f, 0.8f));
    still("Wall", Mesh::box({1.5f, 2, 6}), {3, 1, -4}, Color(0.7f, 0.5f, 0.3f));
    still("Wall", Mesh::box({6, 2, 1.5f}), {-4, 1, 5}, Color(0.7f, 0.5f, 0.3f));
    GameObject& s = GameObject::create("Sun");
    s.transform().set_rotation(euler(50, 330, 0));
    sun = &s.add_component<Light>(LightType::Directional);
    tank = &GameObject::create("Tank");
    tank->transform().set_position({-2, 0.6f, -3});
    tank->add_component<MeshRenderer>(Mesh::box({1.6f, 1.2f, 1.6f}), Material::make(Color(0.2f, 0.4f, 0.9f)));
  }
  StaticLayerUse use() { return window()->backend().stats().static_layer; }
  // The frame drawn whole, then again over the kept picture.
  void both(Image& whole, Image& layered) {
    window()->backend().static_layer = false;
    whole = frame();
    window()->backend().static_layer = true;
    layered = frame();
  }
  // Pixels whose colour differs by more than `tol` in any channel.
  static int differing(const Image& a, const Image& b, float tol = 0.04f) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const Color p = a.at(x, y), q = b.at(x, y);
        if (std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol) ++n;
      }
    return n;
  }
  float brightness_at(const Image& img, Vec3 world) const {
    const Vec3 s = cam->world_to_screen_point(world);
    return img.brightness(static_cast<int>(s.x), static_cast<int>(s.y), 1);
  }

  Camera* cam = nullptr;
  Light* sun = nullptr;
  GameObject* tank = nullptr;
};

TEST_F(StaticLayerTest, FramesOverTheKeptPictureLookAsWhenDrawnWholeWhileThingsMove) {
  arena();
  frame();
  EXPECT_EQ(use(), StaticLayerUse::None);  // one frame is not yet a still scene
  frame();
  EXPECT_EQ(use(), StaticLayerUse::Drawn);
  // The tank drives around, its shadow falling on the ground and on a wall.
  for (const Vec3 at : {Vec3(-2, 0.6f, -3), Vec3(2, 0.6f, 0.5f), Vec3(-3.5f, 0.6f, 3), Vec3(1.2f, 0.6f, -2.2f)}) {
    SCOPED_TRACE(at.x);
    tank->transform().set_position(at);
    Image whole, layered;
    both(whole, layered);
    EXPECT_EQ(use(), StaticLayerUse::Reused);
    EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
    // The tank's own shadow: dark ground beside it, away from the sun.
    Vec3 away = sun->direction();
    away.y = 0;
    const Vec3 shade = at + glm::normalize(away) * 1.3f;
    EXPECT_LT(brightness_at(layered, {shade.x, 0, shade.z}), brightness_at(layered, {at.x - 2.5f, 0, at.z - 2.5f}) * 0.8f);
  }
}

TEST_F(StaticLayerTest, TorchLightOnTheKeptPictureMatchesAtNight) {
  arena();
  sun->transform().set_rotation(euler(300, 0, 0));
  GameObject& torch = GameObject::create("Torch");
  torch.transform().set_position({0, 1.5f, 1});
  auto& light = torch.add_component<Light>(LightType::Point);
  light.color = Color(1, 0.7f, 0.4f);
  light.intensity = 1.5f;
  light.range = 5;
  frame();
  frame();
  tank->transform().set_position({0.5f, 0.6f, 2});
  Image whole, layered;
  both(whole, layered);
  EXPECT_EQ(use(), StaticLayerUse::Reused);
  EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
  // The torch lights the tank drawn over the picture, and less so far away.
  const float near_torch = brightness_at(layered, {0.5f, 1.2f, 2});
  tank->transform().set_position({-6, 0.6f, -8});
  const Image far = frame();
  EXPECT_EQ(use(), StaticLayerUse::Reused);
  EXPECT_GT(near_torch, brightness_at(far, {-6, 1.2f, -8}) + 0.05f);
}

TEST_F(StaticLayerTest, AnyChangeToTheStaticThingsDrawsThePictureAgain) {
  arena();
  MeshRenderer& wall = *GameObject::find("Wall")->get_component<MeshRenderer>();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a shared material's colour", [&] { wall.shared_material()->color = Color(0.1f, 0.9f, 0.1f); }},
      {"a static mesh moved", [&] { wall.transform().set_position({3, 1, -3}); }},
      {"a static mesh switched off", [&] { wall.game_object().set_active(false); }},
      {"the sun", [&] { sun->transform().set_rotation(euler(60, 20, 0)); }},
      {"the camera", [&] { cam->orthographic_size = 9; }},
  };
  frame();
  frame();
  frame();
  ASSERT_EQ(use(), StaticLayerUse::Reused);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    frame();
    ASSERT_EQ(use(), StaticLayerUse::Reused);
    c.apply();
    frame();
    EXPECT_EQ(use(), StaticLayerUse::None);
    frame();
    EXPECT_EQ(use(), StaticLayerUse::Drawn);
    Image whole, layered;
    both(whole, layered);
    EXPECT_EQ(use(), StaticLayerUse::Reused);
    EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
  }
  // The changes did show: the wall went green, then away.
  wall.game_object().set_active(true);
  frame();
  frame();
  const Image back = frame();
  const Vec3 s = cam->world_to_screen_point({3, 2, -3});
  const Color c = back.at(static_cast<int>(s.x), static_cast<int>(s.y));
  EXPECT_GT(c.g, c.r + 0.2f);
}

TEST_F(StaticLayerTest, StaticThingsStillHideWhatMovesUnderThem) {
  top_down();
  still("Ground", Mesh::plane({60, 60}), Vec3(0), Color(0.3f, 0.3f, 0.3f), ShadingMode::Unlit);
  still("Canopy", Mesh::box({4, 0.5f, 4}), {0, 3, 0}, Color::blue(), ShadingMode::Unlit);
  GameObject& under = GameObject::create("Under");
  under.transform().set_position({0.5f, 0.5f, 0});
  under.add_component<MeshRenderer>(Mesh::box(Vec3(1)), Material::make(Color::red(), ShadingMode::Unlit));
  GameObject& spark = GameObject::create("Spark");
  spark.transform().set_position({-0.5f, 1, 0.5f});
  auto& b = spark.add_component<BillboardRenderer>();
  b.size = Vec2(1);
  b.color = Color::green();
  GameObject& beside = GameObject::create("Beside");
  beside.transform().set_position({0, 0.5f, 4});
  beside.add_component<MeshRenderer>(Mesh::box(Vec3(1)), Material::make(Color::red(), ShadingMode::Unlit));
  frame();
  frame();
  const Image img = frame();
  ASSERT_EQ(use(), StaticLayerUse::Reused);
  for (const Vec3 hidden : {Vec3(0.5f, 0, 0), Vec3(-0.5f, 0, 0.5f)}) {
    const Vec3 s = cam->world_to_screen_point(hidden);
    const Color c = img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(c.b, 0.9f);
    EXPECT_LT(c.r + c.g, 0.1f);
  }
  const Vec3 s = cam->world_to_screen_point({0, 0, 4});
  EXPECT_GT(img.at(static_cast<int>(s.x), static_cast<int>(s.y)).r, 0.9f);
}

TEST_F(StaticLayerTest, AShakenCameraUsesThePictureShiftedAndAFarMoveDrawsWhole) {
  arena();
  const Vec3 rest = cam->transform().position();
  const float pixel = 2 * cam->orthographic_size / kHeight;  // world units a pixel
  frame();
  frame();
  ASSERT_EQ(use(), StaticLayerUse::Drawn);
  // A shake of a few pixels each way: the kept picture, shifted.
  const Vec3 shakes[] = {{3, 0, -2}, {-5, 0, 4}, {7, 0, 7}, {-2, 0, -6}};
  for (const Vec3& p : shakes) {
    SCOPED_TRACE(p.x);
    cam->transform().set_position(rest + p * pixel);
    Image whole, layered;
    both(whole, layered);
    EXPECT_EQ(use(), StaticLayerUse::Reused);
    EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
  }
  // Further than the picture reaches, every frame: drawn whole.
  for (int i = 0; i < 4; ++i) {
    cam->transform().set_position(rest + Vec3(i % 2 ? 25.0f : -25.0f, 0, 0) * pixel);
    frame();
    EXPECT_EQ(use(), StaticLayerUse::None) << i;
  }
  // Back at rest: the kept picture is still good.
  cam->transform().set_position(rest);
  frame();
  EXPECT_EQ(use(), StaticLayerUse::Reused);
}

// With nothing moving that takes a shadow (both tanks gone after a draw, an
// arena on its own), the kept picture still has the walls' shadows: whether
// the sun casts into it is the static receivers' question, not the moving
// ones'.
TEST_F(StaticLayerTest, TheWallsKeepTheirShadowsWhenNothingMoves) {
  arena();
  tank->set_active(false);
  Vec3 away = sun->direction();
  away.y = 0;
  away = glm::normalize(away);
  const Vec3 wall(3, 0, -4);
  for (const StaticLayerUse expected : {StaticLayerUse::None, StaticLayerUse::Drawn, StaticLayerUse::Reused}) {
    SCOPED_TRACE(static_cast<int>(expected));
    const Image img = frame();
    EXPECT_EQ(use(), expected);
    EXPECT_LT(brightness_at(img, wall + away * 1.6f), brightness_at(img, wall - away * 1.6f) * 0.8f);
  }
  Image whole, layered;
  both(whole, layered);
  EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
}

// Frames in a row over the same picture copy back only the boxes that
// moving things cover, now and a frame ago: the tank, its shadow and a
// spark driving across leave no trail, and the frame matches one drawn
// whole of the same moment.
TEST_F(StaticLayerTest, CopyingBackOnlyWhatMovedLeavesNoTrail) {
  arena();
  GameObject& spark = GameObject::create("Spark");
  auto& b = spark.add_component<BillboardRenderer>();
  b.size = Vec2(1.5f);
  b.color = Color::green();
  frame();
  frame();
  ASSERT_EQ(use(), StaticLayerUse::Drawn);
  int partial = 0;
  for (int i = 0; i < 12; ++i) {
    const float t = static_cast<float>(i) / 11.0f;
    tank->transform().set_position({-6 + 12 * t, 0.6f, -3 + 6 * t});
    spark.transform().set_position({6 - 12 * t, 1.5f, 2});
    frame();
    ASSERT_EQ(use(), StaticLayerUse::Reused) << i;
    if (window()->backend().stats().restored_boxes > 0) ++partial;
  }
  EXPECT_GE(partial, 10);
  const Image layered = frame();
  window()->backend().static_layer = false;
  const Image whole = frame();
  window()->backend().static_layer = true;
  EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
  // Where the tank and the spark started: bare ground again.
  for (const Vec3 start : {Vec3(-6, 0.6f, -3), Vec3(6, 1.5f, 2)}) {
    const Vec3 s = cam->world_to_screen_point(start);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    EXPECT_NEAR(layered.brightness(x, y), whole.brightness(x, y), 0.02f) << start.x;
    EXPECT_NEAR(layered.at(x, y).g, whole.at(x, y).g, 0.02f) << start.x;
  }
}

// Marks laid on the ground in a ring of quads that reuses its oldest ones
// (tank tracks), in one mesh whose bounds cover the arena: frames still copy
// back only boxes, and match frames drawn whole, with the marks overwritten
// gone from where they were.
TEST_F(StaticLayerTest, MarksLaidOnTheGroundCopyBackOnlyWhereTheyChange) {
  arena();
  constexpr int kSlots = 6;
  auto marks = std::make_shared<Mesh>();
  marks->mark_dynamic();
  std::vector<Vec3> v(kSlots * 4, Vec3(0));
  std::vector<Color> c(kSlots * 4, Color(0, 0, 0, 0.8f));
  std::vector<uint32_t> idx;
  for (uint32_t q = 0; q < kSlots; ++q)
    for (uint32_t i : {0u, 2u, 1u, 2u, 3u, 1u}) idx.push_back(q * 4 + i);
  const auto lay = [&](int slot, float x, float z) {
    const Vec3 at(x, 0.02f, z);
    const int k = slot * 4;
    v[k + 0] = at + Vec3(-0.3f, 0, -0.4f);
    v[k + 1] = at + Vec3(0.3f, 0, -0.4f);
    v[k + 2] = at + Vec3(-0.3f, 0, 0.4f);
    v[k + 3] = at + Vec3(0.3f, 0, 0.4f);
    marks->set_vertices(v);
    marks->set_colors(c);
    marks->set_triangles(idx);
    marks->set_bounds({Vec3(0), Vec3(10000)});
  };
  lay(0, -6, -4);
  auto material = Material::make(Color(0.1f, 0.1f, 0.1f, 0.7f), ShadingMode::Unlit, BlendMode::Alpha);
  material->vertex_colors = true;
  material->double_sided = true;
  GameObject::create("Marks").add_component<MeshRenderer>(marks, material);
  frame();
  frame();
  ASSERT_EQ(use(), StaticLayerUse::Drawn);
  int partial = 0;
  for (int i = 1; i < 14; ++i) {
    const float x = -6 + static_cast<float>(i);
    lay(i % kSlots, x, -4);
    tank->transform().set_position({x, 0.6f, -3});
    frame();
    ASSERT_EQ(use(), StaticLayerUse::Reused) << i;
    if (window()->backend().stats().restored_boxes > 0) ++partial;
  }
  EXPECT_GE(partial, 11);
  const Image layered = frame();
  window()->backend().static_layer = false;
  const Image whole = frame();
  window()->backend().static_layer = true;
  EXPECT_LT(differing(whole, layered), whole.width * whole.height / 500);
  // The first marks were laid over again: bare ground there; the newest
  // are dark on both.
  for (const float x : {-6.0f, -4.0f, 6.0f}) {
    const Vec3 s = cam->world_to_screen_point({x, 0, -4});
    const int px = static_cast<int>(s.x), py = static_cast<int>(s.y);
    EXPECT_NEAR(layered.brightness(px, py, 1), whole.brightness(px, py, 1), 0.02f) << x;
  }
  const Vec3 bare = cam->world_to_screen_point({-6, 0, -4}), laid = cam->world_to_screen_point({6, 0, -4});
  EXPECT_GT(layered.brightness(static_cast<int>(bare.x), static_cast<int>(bare.y), 1),
            layered.brightness(static_cast<int>(laid.x), static_cast<int>(laid.y), 1) + 0.2f);
}

// A scene with nothing moving shows the last picture again, with the
// interface drawn over it; the first thing that moves draws it anew.
TEST_F(StaticLayerTest, AStillSceneKeepsTheLastPictureUntilSomethingMoves) {
  arena();
  frame();
  frame();
  const Image before = frame();
  const Image still = frame();
  EXPECT_TRUE(window()->backend().stats().scene_kept);
  EXPECT_EQ(differing(before, still, 0), 0);
  tank->transform().set_position({2, 0.6f, 0.5f});
  const Image moved = frame();
  EXPECT_FALSE(window()->backend().stats().scene_kept);
  window()->backend().static_layer = false;
  const Image whole = frame();
  window()->backend().static_layer = true;
  EXPECT_LT(differing(whole, moved), whole.width * whole.height / 500);
  EXPECT_GT(differing(still, moved), 50);
}

// A dim over the whole window (a pause panel's) with a piece under it and
// one above: composed over the scene once, then brought up to date only
// where the tank moves, the frame still matches one composed whole.
TEST_F(StaticLayerTest, ADimAndWhatItCoversAreComposedOnceAndKeptUpToDate) {
  arena();
  const auto quad = [](float x0, float y0, float x1, float y1, uint32_t rgba, std::vector<OverlayVertex>& v,
                       std::vector<uint32_t>& idx) {
    const auto base = static_cast<uint32_t>(v.size());
    v.push_back({{x0, y0}, {0, 0}, rgba});
    v.push_back({{x1, y0}, {1, 0}, rgba});
    v.push_back({{x1, y1}, {1, 1}, rgba});
    v.push_back({{x0, y1}, {0, 1}, rgba});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
  };
  OverlayBatch batch;
  const auto fill = [&](bool dim) {
    batch.clear();
    quad(20, 20, 120, 80, 0xFF20C0F0u, batch.vertices, batch.indices);  // under the dim
    if (dim) quad(-50, -50, kWidth + 50.0f, kHeight + 50.0f, 0x80100808u, batch.vertices, batch.indices);
    const auto plain = static_cast<uint32_t>(batch.indices.size());
    batch.add_draw(nullptr, 0, plain);
    quad(200, 100, 260, 150, 0xFFFFFFFFu, batch.vertices, batch.indices);  // above it
    batch.add_draw(Texture::white().get(), plain, 6);
  };
  fill(true);
  const int id = Renderer::add_overlay([&](const OverlayContext&) { Renderer::draw_overlay(batch); });
  frame();
  frame();
  int updated = 0;
  for (int i = 0; i < 8; ++i) {
    tank->transform().set_position({-5 + 1.3f * static_cast<float>(i), 0.6f, -2});
    frame();
    if (window()->backend().stats().composed_under == 1) ++updated;
  }
  EXPECT_GE(updated, 6);
  const Image kept = frame();
  window()->backend().static_layer = false;
  const Image whole = frame();
  window()->backend().static_layer = true;
  EXPECT_EQ(window()->backend().stats().composed_under, 2);
  EXPECT_LT(differing(whole, kept), whole.width * whole.height / 500);
  for (const Vec3 at : {Vec3(-5, 0.6f, -2), Vec3(4.1f, 0.6f, -2)}) {
    const Vec3 s = cam->world_to_screen_point(at);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    EXPECT_NEAR(kept.brightness(x, y), whole.brightness(x, y), 0.02f) << at.x;
  }
  // Without the dim the frame image is shown as it is again.
  fill(false);
  const Image bare = frame();
  EXPECT_EQ(window()->backend().stats().composed_under, 0);
  EXPECT_GT(differing(kept, bare), whole.width * whole.height / 4);
  Renderer::remove_overlay(id);
}

}  // namespace
