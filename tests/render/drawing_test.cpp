// What the GL backend draws, read back from the framebuffer.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "render/GlFixture.h"
#include "support/TopDownCamera.h"

using namespace rb;
using rbtest::Image;

namespace {

// Each test builds a small scene, works out with the camera's own projection where a world point
// lands, and compares that pixel of the frame read back. Conversions and pixels both count rows
// from the top, so no flip is needed. The GL window outlives a single test, so a test that changes
// its backend must put it back.
class DrawingTest : public rbtest::GlTest {
 protected:
  // The match camera: straight down, screen up = world -x, right = +z.
  Camera& top_down(float size = 10) {
    // Size 10 is half the view height, so 20 units fill 180 rows at 9 pixels per unit. A point
    // projects to column 160 + 9z and row 90 + 9x. Perspective or a moved camera breaks this rule,
    // and such tests must go through world_to_screen_point.
    return rbtest::top_down_camera(size);
  }
  MeshRenderer& ground(Color c = Color(0.8f, 0.8f, 0.8f)) {
    // The view at the default size is 20 by about 35.6 units, so a 60 by 60 plane fills the
    // picture and no sample taken beside an object falls on the background.
    return GameObject::create("Ground").add_component<MeshRenderer>(Mesh::plane({60, 60}), Material::make(c));
  }
  Light& sun(Vec3 angles) {
    GameObject& o = GameObject::create("Sun");
    // Angles are degrees. An x angle of 50 points the light down at the ground, while 300, the
    // same as -60, points it up and makes night.
    o.transform().set_rotation(euler(angles));
    return o.add_component<Light>(LightType::Directional);
  }
  // Compares colour channels one by one and ignores alpha, which Image::at always reports as 1.
  // The default tolerance is about 15 of 255 levels, enough for rounding and blending but not for
  // a wrong colour.
  static bool near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
  }
};

TEST_F(DrawingTest, UnlitObjectLandsWhereTheProjectionSaysAndScreenUpIsMinusX) {
  Camera& cam = top_down();
  GameObject& box = GameObject::create("Red");
  box.transform().set_position({-5, 0, 8});
  box.add_component<MeshRenderer>(Mesh::box(Vec3(1.5f)), Material::make(Color::red(), ShadingMode::Unlit));
  const Image img = frame();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  // With 9 pixels per unit, (-5, 0, 8) lands at column 160 + 72 = 232 and row 90 - 45 = 45. The
  // box is about 13 pixels wide, so truncating to whole pixels stays well inside it.
  const Vec3 s = cam.world_to_screen_point(box.transform().position());
  // World -x is up the screen, +z to the right.
  EXPECT_LT(s.y, kHeight / 2.0f);
  EXPECT_GT(s.x, kWidth / 2.0f);
  EXPECT_TRUE(near(img.at(static_cast<int>(s.x), static_cast<int>(s.y)), Color::red()));
  // The mirrored place stays background.
  const Vec3 m = cam.world_to_screen_point({5, 0, -8});
  // The point mirrored through the centre is column 88, row 135. A picture flipped on both axes
  // would show red here, which the half-plane checks on s alone could not reveal, as they test the
  // conversion and not the drawing.
  EXPECT_TRUE(near(img.at(static_cast<int>(m.x), static_cast<int>(m.y)), Color::black()));
}

TEST_F(DrawingTest, PerspectiveCameraSeesTheSameCentreAndBiggerNearThings) {
  Camera& cam = top_down();
  cam.orthographic = false;
  cam.field_of_view = 40;
  GameObject& box = GameObject::create("Green");
  box.add_component<MeshRenderer>(Mesh::box(Vec3(2)), Material::make(Color::green(), ShadingMode::Unlit));
  const Image img = frame();
  EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::green()));
  // The top face lies at y = 1 and reaches z = 1, so this point is just inside its edge. It must
  // be projected at that height: the top is nearer than the box's centre and so appears larger.
  const Vec3 edge = cam.world_to_screen_point({0, 1, 0.9f});
  EXPECT_TRUE(near(img.at(static_cast<int>(edge.x), static_cast<int>(edge.y)), Color::green()));
}

TEST_F(DrawingTest, SunShadowDarkensTheGroundOnTheFarSideOfABox) {
  Camera& cam = top_down();
  ground();
  Light& s = sun({50, 330, 0});
  GameObject& box = GameObject::create("Wall");
  // Half of the height 2, so the box stands on the ground and its shadow starts at its foot.
  box.transform().set_position({0, 1, 0});
  box.add_component<MeshRenderer>(Mesh::box({1.5f, 2, 1.5f}), Material::make(Color::white()));
  // Away from the sun along the ground is the shadow; towards it is lit.
  Vec3 away = s.direction();
  // Flattened and normalised, the direction gives a ground distance in units. With the sun 50
  // degrees down, a box 2 high throws a shadow 2 / tan 50, about 1.7 units, beyond its edge, so a
  // sample 2 units from the centre is in shadow yet clear of the box.
  away.y = 0;
  away = glm::normalize(away);
  const Vec3 shade = cam.world_to_screen_point(away * 2.0f);
  const Vec3 lit = cam.world_to_screen_point(-away * 2.0f);
  const Image img = frame();
  const float in_shadow = img.brightness(static_cast<int>(shade.x), static_cast<int>(shade.y));
  const float in_sun = img.brightness(static_cast<int>(lit.x), static_cast<int>(lit.y));
  EXPECT_LT(in_shadow, in_sun * 0.75f) << in_shadow << " vs " << in_sun;
  EXPECT_TRUE(window()->backend().stats().shadows);

  // No shadow when the box casts none.
  box.get_component<MeshRenderer>()->cast_shadows = false;
  const Image flat = frame();
  // The box is still drawn, but it covers neither sample. The spot that was dark must now match
  // the sunlit reading from the first frame, which shows that the darkness was a cast shadow and
  // not shading of the ground.
  EXPECT_NEAR(flat.brightness(static_cast<int>(shade.x), static_cast<int>(shade.y)), in_sun, 0.03f);
}

// A wall's side turned from the morning sun, seen slanted as on the winner
// screen: the sunny ground lights it from below, so it reads as a shaded
// wall beside its sunlit top, not as a black band. At night there is no
// sunlight to send back.
TEST_F(DrawingTest, AFaceTurnedFromTheSunIsLitByTheSunnyGround) {
  Camera& cam = top_down();
  cam.transform().set_position({0, 9, 9});
  // From (0, 9, 9) the camera looks down at 45 degrees towards -z, so the box's top and its +z
  // side are both in view. Straight down, that side would be edge-on and have no pixels to read.
  cam.transform().set_rotation(look_rotation(Vec3(0, -1, -1), Vec3(0, 1, 0)));
  ground();
  Light& s = sun({50, 330, 0});
  // Everything below depends on the +z side being turned away from the sun. If the angle
  // convention changed, the brightness limits would be testing a sunlit face, so the test stops
  // here instead.
  ASSERT_GT(s.direction().z, 0.3f) << "the sun shines towards +z: the box's +z side is turned from it";
  GameObject& box = GameObject::create("Wall");
  box.transform().set_position({0, 1, 0});
  box.add_component<MeshRenderer>(Mesh::box({3, 2, 1.5f}), Material::make(Color(0.5f, 0.32f, 0.2f)));
  const Vec3 top = cam.world_to_screen_point({0, 2, 0});
  // The centre of the +z face: half the height, and half the depth of 1.5. A radius of 2 reads 5
  // by 5 pixels, which keeps the mean on one face.
  const Vec3 side = cam.world_to_screen_point({0, 1, 0.75f});
  auto read = [&](const Image& img, const Vec3& p) { return img.brightness(int(p.x), int(p.y), 2); };

  const Image day = frame();
  const float lit = read(day, top), shaded = read(day, side);
  EXPECT_LT(shaded, lit * 0.8f) << "the side still reads as turned away";
  // The lower limit is what detects the light sent back by the ground; the upper one above keeps
  // that light from flattening the difference between the faces.
  EXPECT_GT(shaded, lit * 0.38f) << shaded << " beside a top of " << lit;

  // The same light is turned to point above the horizon, so the scene, camera and sample points
  // carry over and the two frames differ in the sun alone.
  s.transform().set_rotation(euler(300, 0, 0));
  const Image night = frame();
  EXPECT_LT(read(night, side), shaded * 0.5f) << "no sunlight on the ground to send back at night";
}

TEST_F(DrawingTest, NightSunLightsNothingButATorchMakesACircle) {
  Camera& cam = top_down();
  ground();
  sun({300, 0, 0});  // pointing up: below the horizon
  GameObject& torch = GameObject::create("Torch");
  torch.transform().set_position({2, 1.5f, 4});
  auto& light = torch.add_component<Light>(LightType::Point);
  light.color = Color(1, 0.7f, 0.4f);
  light.intensity = 1.5f;
  light.range = 4;
  const Image img = frame();
  const Vec3 at = cam.world_to_screen_point({2, 0, 4});
  // The torch hangs 1.5 above the ground, so this point is sqrt(1.5² + 3.2²), about 3.5 units,
  // from it: inside the range of 4 but near its end. The far point is about 18 units away and gets
  // nothing from the torch.
  const Vec3 edge = cam.world_to_screen_point({2, 0, 4 + 3.2f});
  const Vec3 far = cam.world_to_screen_point({-6, 0, -12});
  const float centre = img.brightness(static_cast<int>(at.x), static_cast<int>(at.y));
  const float rim = img.brightness(static_cast<int>(edge.x), static_cast<int>(edge.y));
  const float dark = img.brightness(static_cast<int>(far.x), static_cast<int>(far.y));
  EXPECT_LT(dark, 0.12f);         // night ambient only
  EXPECT_GT(centre, dark + 0.25f); // the torch's circle
  EXPECT_GT(rim, dark);           // fading out towards its range
  EXPECT_LT(rim, centre);

  // By day the same ground is bright everywhere.
  Engine::reset();
  // The reset clears the scene, so camera, ground and sun are built again and the old references
  // must not be used. The pixel position in far is a plain value and still fits, because the new
  // camera has the same size.
  top_down();
  ground();
  sun({50, 330, 0});
  const Image day = frame();
  EXPECT_GT(day.brightness(static_cast<int>(far.x), static_cast<int>(far.y)), 0.5f);
}

TEST_F(DrawingTest, AlphaBlendedAndAdditiveMaterialsMixWithWhatIsBehind) {
  Camera& cam = top_down();
  GameObject::create("Floor").add_component<MeshRenderer>(Mesh::plane({60, 60}),
                                                           Material::make(Color(0, 0, 1), ShadingMode::Unlit));
  GameObject& a = GameObject::create("Glass");
  a.transform().set_position({0, 1, -4});
  a.add_component<MeshRenderer>(Mesh::box(Vec3(2)),
                                Material::make(Color(1, 0, 0, 0.5f), ShadingMode::Unlit, BlendMode::Alpha));
  GameObject& g = GameObject::create("Glow");
  g.transform().set_position({0, 1, 4});
  g.add_component<MeshRenderer>(Mesh::box(Vec3(2)),
                                Material::make(Color(0, 1, 0, 1), ShadingMode::Unlit, BlendMode::Additive));
  const Image img = frame();
  const Vec3 pa = cam.world_to_screen_point(a.transform().position());
  const Vec3 pg = cam.world_to_screen_point(g.transform().position());
  // Half red over blue gives 0.5 × (1, 0, 0) + 0.5 × (0, 0, 1) = (0.5, 0, 0.5). That holds for one
  // blended layer; if the box's underside blended too, the result would be (0.75, 0, 0.25) and
  // fail.
  EXPECT_TRUE(near(img.at(static_cast<int>(pa.x), static_cast<int>(pa.y)), Color(0.5f, 0, 0.5f)));
  // Additive keeps the whole background: (0, 0, 1) + (0, 1, 0) = (0, 1, 1). Alpha blending at
  // alpha 1 would have left pure green.
  EXPECT_TRUE(near(img.at(static_cast<int>(pg.x), static_cast<int>(pg.y)), Color(0, 1, 1)));
}

TEST_F(DrawingTest, OwnMaterialInstanceTintsOneOfTwoCopies) {
  Camera& cam = top_down();
  auto shared = Material::make(Color::white(), ShadingMode::Unlit);
  GameObject& a = GameObject::create("A");
  a.transform().set_position({0, 0, -4});
  auto& ra = a.add_component<MeshRenderer>(Mesh::box(Vec3(2)), shared);
  GameObject& b = GameObject::create("B");
  b.transform().set_position({0, 0, 4});
  b.add_component<MeshRenderer>(ra.mesh(), shared);
  // Asking for material() must give this renderer a copy of its own. If it returned the shared
  // one, B would turn yellow too. Both boxes also share a mesh, so drawing copies together must
  // still keep their colours apart.
  ra.material()->color = Color::yellow();
  const Image img = frame();
  const Vec3 pa = cam.world_to_screen_point(a.transform().position());
  const Vec3 pb = cam.world_to_screen_point(b.transform().position());
  EXPECT_TRUE(near(img.at(static_cast<int>(pa.x), static_cast<int>(pa.y)), Color::yellow()));
  EXPECT_TRUE(near(img.at(static_cast<int>(pb.x), static_cast<int>(pb.y)), Color::white()));
}

TEST_F(DrawingTest, CopiesOfOneMeshDrawnTogetherEachLandInTheirPlace) {
  Camera& cam = top_down();
  auto mesh = Mesh::box(Vec3(1.2f));
  auto mat = Material::make(Color(0.2f, 0.9f, 0.3f));
  ground(Color(0.1f, 0.1f, 0.1f));
  sun({90, 0, 0});  // straight down: tops fully lit, no shadow beside them
  std::vector<Vec3> at;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = GameObject::create("Copy");
    // Four rows in x by three columns in z. For i = 5, 5 % 4 = 1 gives x = -2 and 5 / 4 = 1 gives
    // z = 0. The height 0.6 is half the box, which puts it on the ground.
    at.push_back({-6.0f + (i % 4) * 4.0f, 0.6f, -12.0f + (i / 4) * 12.0f});
    o.transform().set_position(at.back());
    // A different turn for each copy makes their matrices differ in more than position, while the
    // centre of the top stays under the sampled pixel.
    o.transform().set_rotation(euler(0, i * 30.0f, 0));
    o.add_component<MeshRenderer>(mesh, mat);
  }
  const Image img = frame();
  EXPECT_LT(window()->backend().stats().draw_calls, 6);  // one draw for the copies, not twelve
  for (const Vec3& p : at) {
    const Vec3 s = cam.world_to_screen_point(p);
    const Color c = img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(c.g, 0.6f) << p.x << "," << p.z;
    EXPECT_LT(c.r, 0.5f) << p.x << "," << p.z;
  }
  // Between the copies is ground.
  const Vec3 gap = cam.world_to_screen_point({-4, 0, -6});
  // This point is midway between rows -6 and -2 and between columns -12 and 0. The copies' own
  // colour averages about 0.47, so a reading under 0.3 means that no stray copy covers it.
  EXPECT_LT(img.brightness(static_cast<int>(gap.x), static_cast<int>(gap.y), 1), 0.3f);
}

TEST_F(DrawingTest, BillboardsLinesAndParticlesDrawWhereTheyAre) {
  Camera& cam = top_down();
  GameObject& glow = GameObject::create("Glow");
  glow.transform().set_position({-4, 1, -8});
  auto& b = glow.add_component<BillboardRenderer>();
  b.size = {3, 3};
  b.color = Color::red();
  b.texture = Texture::white();
  GameObject& beam = GameObject::create("Laser");
  auto& line = beam.add_component<LineRenderer>();
  line.set_positions({{0, 1, -4}, {0, 1, 4}});
  line.start_width = line.end_width = 1;
  line.start_color = line.end_color = Color::green();
  GameObject& smoke = GameObject::create("Smoke");
  smoke.transform().set_position({4, 1, 8});
  auto& ps = smoke.add_component<ParticleSystem>();
  // No emission, speed or spread: the three particles emitted by hand stay at the emitter through
  // the step that frame() runs. The white texture and white end tint leave the start colour
  // unchanged.
  ps.emission_rate = 0;
  ps.start_speed = 0;
  ps.shape_radius = 0;
  ps.start_size = 3;
  ps.start_color = Color::blue();
  ps.texture = Texture::white();
  ps.end_tint = Color::white();
  ps.emit(3);
  const Image img = frame();
  EXPECT_GE(window()->backend().stats().particles, 3);
  const std::pair<Vec3, Color> cases[] = {
      {{-4, 1, -8}, Color::red()}, {{0, 1, 0}, Color::green()}, {{4, 1, 8}, Color::blue()}};
  for (const auto& [where, colour] : cases) {
    const Vec3 s = cam.world_to_screen_point(where);
    EXPECT_TRUE(near(img.at(static_cast<int>(s.x), static_cast<int>(s.y)), colour)) << where.x << "," << where.z;
  }
  // The laser is 1 wide: 2 units to its side is background again.
  const Vec3 off = cam.world_to_screen_point({2, 1, 0});
  EXPECT_TRUE(near(img.at(static_cast<int>(off.x), static_cast<int>(off.y)), Color::black()));
}

TEST_F(DrawingTest, BadMeshIsSkippedWithAMessageAndTheRestIsDrawn) {
  Camera& cam = top_down();
  auto bad = std::make_shared<Mesh>();
  bad->name = "broken";
  bad->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // Three vertices allow indices 0 to 2, so 9 is out of range. The mesh must be refused before
  // drawing, since the GPU would otherwise read past the vertex data.
  bad->set_triangles({0, 1, 9});
  GameObject::create("Bad").add_component<MeshRenderer>(bad, Material::make(Color::red(), ShadingMode::Unlit));
  GameObject& ok = GameObject::create("Good");
  ok.transform().set_position({0, 0, 5});
  ok.add_component<MeshRenderer>(Mesh::box(Vec3(2)), Material::make(Color::green(), ShadingMode::Unlit));
  // Capture surrounds just the frame, because the mesh is checked when it is drawn and not when
  // its triangles are set.
  log::capture(true);
  const Image img = frame();
  const std::string said = log::captured();
  log::capture(false);
  EXPECT_NE(said.find("mesh \"broken\" is not drawn: triangle index 9"), std::string::npos) << said;
  const Vec3 p = cam.world_to_screen_point(ok.transform().position());
  EXPECT_TRUE(near(img.at(static_cast<int>(p.x), static_cast<int>(p.y)), Color::green()));
  // A later fix is picked up.
  bad->set_triangles({0, 1, 2});
  frame();
}

TEST_F(DrawingTest, OverlayDrawsInScreenPixelsFromTheTopLeft) {
  top_down();
  const uint32_t magenta = 0xFFFF00FFu;  // r ff, g 00, b ff, a ff
  const OverlayVertex v[] = {
      {{10, 20}, {0, 0}, magenta}, {{50, 20}, {1, 0}, magenta}, {{50, 40}, {1, 1}, magenta}, {{10, 40}, {0, 1}, magenta}};
  const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
  const uint32_t bad[] = {0, 1, 9};
  bool called = false;
  // The callback runs inside frame() and captures locals by reference, so it has to be removed
  // before they go out of scope.
  const int id = Renderer::add_overlay([&](const OverlayContext& ctx) {
    called = true;
    EXPECT_EQ(ctx.framebuffer_width, kWidth);
    EXPECT_TRUE(ctx.has_camera);
    Renderer::draw_overlay(v, 4, idx, 6, nullptr);
    Renderer::draw_overlay(v, 4, bad, 3, nullptr);  // refused, not read past the end
  });
  const Image img = frame();
  Renderer::remove_overlay(id);
  // The checks inside the callback count for nothing if it never runs, hence the flag.
  EXPECT_TRUE(called);
  EXPECT_TRUE(near(img.at(30, 30), Color(1, 0, 1)));
  EXPECT_TRUE(near(img.at(30, 50), Color::black()));
  EXPECT_TRUE(near(img.at(60, 30), Color::black()));
  // Outside an overlay it draws nothing (and does not crash).
  Renderer::draw_overlay(v, 4, idx, 6, nullptr);
}

// A kept batch in a space of its own (y up from the lower left, as the
// interface builds it) lands scaled to the framebuffer; drawn again
// unchanged it uploads nothing, and one moved corner uploads one block.
TEST_F(DrawingTest, KeptBatchUploadsOnlyWhatChanged) {
  top_down();
  const uint32_t green = 0xFF00FF00u;
  OverlayBatch batch;
  batch.extent = {160, 90};  // half the framebuffer's size: everything doubles
  batch.y_up = true;
  batch.vertices = {{{10, 10}, {0, 0}, green}, {{40, 10}, {1, 0}, green}, {{40, 30}, {1, 1}, green}, {{10, 30}, {0, 1}, green}};
  batch.indices = {0, 1, 2, 0, 2, 3};
  batch.add_draw(nullptr, 0, 6);
  // The batch is captured by reference, so edits made to it between frames are what the next frame
  // draws. It must outlive the overlay.
  const int id = Renderer::add_overlay([&](const OverlayContext&) { Renderer::draw_overlay(batch); });
  GlBackend& b = window()->backend();
  Image img = frame();
  // (10..40, 10..30) up from the bottom, doubled: x 20..80, rows 120..160 from the top.
  EXPECT_TRUE(near(img.at(50, 140), Color::green()));
  EXPECT_TRUE(near(img.at(50, 110), Color::black()));
  EXPECT_TRUE(near(img.at(90, 140), Color::black()));
  EXPECT_GT(b.stats().overlay_bytes, 0u);
  EXPECT_EQ(b.stats().overlay_draws, 1);

  img = frame();
  EXPECT_EQ(b.stats().overlay_bytes, 0u);  // the same again: nothing sent
  EXPECT_EQ(b.stats().overlay_draws, 1);   // but drawn, and counted
  EXPECT_GE(b.stats().draw_calls, 1);
  EXPECT_TRUE(near(img.at(50, 140), Color::green()));

  // Both right-hand corners move from 40 to 60, so the quad stays a rectangle. They are neighbours
  // in the vertex array, which keeps the changed bytes close together. Pixel (100, 140) is 50
  // across in batch units and is covered only after the move.
  batch.vertices[2].pos = {60, 30};
  batch.vertices[1].pos = {60, 10};
  img = frame();
  EXPECT_GT(b.stats().overlay_bytes, 0u);
  EXPECT_LE(b.stats().overlay_bytes, 1024u);
  EXPECT_TRUE(near(img.at(100, 140), Color::green()));

  // A draw past the indices is refused as a whole.
  batch.add_draw(nullptr, 6, 6);
  img = frame();
  EXPECT_EQ(b.stats().overlay_draws, 0);
  EXPECT_TRUE(near(img.at(50, 140), Color::black()));
  Renderer::remove_overlay(id);
}

TEST_F(DrawingTest, ZeroSizedWindowSkipsDrawingAndALostContextIsRebuilt) {
  top_down();
  GameObject::create("Box").add_component<MeshRenderer>(Mesh::box(Vec3(3)),
                                                         Material::make(Color::red(), ShadingMode::Unlit));
  GlBackend& b = window()->backend();
  b.set_framebuffer_size(0, 0);
  // A plain step() and not frame(), since an empty framebuffer has no pixels to read back.
  step();  // minimised: nothing to draw into, nothing breaks
  EXPECT_EQ(b.stats().draw_calls, 0);
  // The size is restored before the context is rebuilt, both for the picture below and for later
  // tests that share this window.
  b.set_framebuffer_size(kWidth, kHeight);
  std::string why;
  // A new context holds none of the old one's GL objects, so the next frame can show the red box
  // only if the backend has created what it needs again.
  ASSERT_TRUE(b.recreate(why)) << why;
  const Image img = frame();
  EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::red()));
}

}  // namespace
