#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"
#include "UiFixture.h"

using namespace rb;

namespace {

void expect_rect(const UiRect& got, const UiRect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.05f) << what;
  EXPECT_NEAR(got.y, want.y, 0.05f) << what;
  EXPECT_NEAR(got.width, want.width, 0.05f) << what;
  EXPECT_NEAR(got.height, want.height, 0.05f) << what;
}

}  // namespace

class Layout : public uitest::UiTest {};

// The same interface at the reference size and on other screens: corners
// stay at their corners, centred things stay centred, and sizes follow the
// canvas scale (width and height matched half-way).
TEST_F(Layout, AnchorsAndScaleAcrossScreenSizes) {
  GameObject& canvas = ui::make_canvas("HUD");
  auto& corner = ui::make_rect(canvas.transform(), "TopRight", {1, 1}, {-20, -20}, {100, 50});
  auto& centre = ui::make_rect(canvas.transform(), "Centre", {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto& bar = ui::make_stretched(canvas.transform(), "Bar", 10);
  auto& bar_child = ui::make_rect(bar.transform(), "Left", {0, 0.5f}, {5, 0}, {40, 40});
  step();

  struct Case {
    Vec2 screen;
    float scale;
  };
  // 16:9 at the reference and doubled, 4:3, and 21:9.
  const Case cases[] = {{{1280, 720}, 1}, {{2560, 1440}, 2}, {{1024, 768}, 0.92376f}, {{2560, 1080}, 1.73205f}};
  for (const Case& c : cases) {
    Input::set_screen_size(c.screen);
    const float s = c.scale;
    EXPECT_NEAR(canvas.get_component<Canvas>()->scale_factor(), s, 1e-4f) << c.screen.x;
    const float w = c.screen.x, h = c.screen.y;
    expect_rect(corner.get_component<RectTransform>()->screen_rect(),
                {w - 120 * s, h - 70 * s, 100 * s, 50 * s}, "corner");
    expect_rect(centre.get_component<RectTransform>()->screen_rect(),
                {w / 2 - 100 * s, h / 2 - 50 * s, 200 * s, 100 * s}, "centre");
    expect_rect(bar.get_component<RectTransform>()->screen_rect(), {10 * s, 10 * s, w - 20 * s, h - 20 * s}, "stretched");
    expect_rect(bar_child.get_component<RectTransform>()->screen_rect(),
                {15 * s, h / 2 - 20 * s, 40 * s, 40 * s}, "nested");
  }
  // Expand: the smaller ratio, so the canvas holds the reference both ways.
  Canvas* c = canvas.get_component<Canvas>();
  c->scale_mode = CanvasScaleMode::Expand;
  for (const Case& k : cases) {
    Input::set_screen_size(k.screen);
    const float s = std::min(k.screen.x / 1280, k.screen.y / 720);
    EXPECT_NEAR(c->scale_factor(), s, 1e-5f);
    EXPECT_GE(c->canvas_rect().width, 1280 - 0.01f);
    EXPECT_GE(c->canvas_rect().height, 720 - 0.01f);
  }
}

// Rotation and scale act about the pivot, and the screen position can be
// set back through the parent's placement (how a joystick knob follows a finger).
TEST_F(Layout, PivotScaleRotationAndScreenPosition) {
  GameObject& canvas = ui::make_canvas("HUD");
  auto& pad = ui::make_rect(canvas.transform(), "Pad", {0, 0}, {100, 100}, {200, 200});
  pad.get_component<RectTransform>()->pivot = Vec2(0.5f);
  pad.transform().set_local_scale({2, 2, 1});
  auto& knob = ui::make_rect(pad.transform(), "Knob", {0.5f, 0.5f}, {0, 0}, {50, 50});
  step();
  auto* prt = pad.get_component<RectTransform>();
  // The pivot (centre) stays at the anchored position; the size doubles.
  expect_rect(prt->screen_rect(), {-100, -100, 400, 400}, "scaled about the pivot");
  auto* krt = knob.get_component<RectTransform>();
  EXPECT_NEAR(krt->screen_position().x, 100, 1e-3f);
  krt->set_screen_position({160, 80});
  EXPECT_NEAR(krt->screen_position().x, 160, 1e-3f);
  EXPECT_NEAR(krt->screen_position().y, 80, 1e-3f);
  EXPECT_NEAR(krt->anchored_position().x, 30, 1e-3f);  // in the parent's own (unscaled) units
  pad.transform().set_local_euler_angles({0, 0, 90});
  // A quarter turn about the pad's pivot: (30, -10) x 2 turns to (20, 60).
  EXPECT_NEAR(krt->screen_position().x, 120, 1e-3f);
  EXPECT_NEAR(krt->screen_position().y, 160, 1e-3f);
}

// Drawing follows the tree: later siblings and higher sort orders come
// later in the mesh, world canvases before every screen canvas; inactive,
// disabled or transparent parts give nothing.
TEST_F(Layout, MeshOrderAndWhatIsLeftOut) {
  GameObject& top = ui::make_canvas("Top", 5);
  ui::make_image(top.transform(), "T", {0.5f, 0.5f}, {0, 0}, {10, 10}, nullptr, Color::red());
  GameObject& low = ui::make_canvas("Low", 0);
  ui::make_image(low.transform(), "A", {0.5f, 0.5f}, {0, 0}, {10, 10}, nullptr, Color::green());
  ui::make_image(low.transform(), "B", {0.5f, 0.5f}, {0, 0}, {10, 10}, nullptr, Color::blue());
  ui::make_image(low.transform(), "Off", {0.5f, 0.5f}, {0, 0}, {10, 10}).game_object().set_active(false);
  ui::make_image(low.transform(), "Disabled", {0.5f, 0.5f}, {0, 0}, {10, 10}).set_enabled(false);
  ui::make_image(low.transform(), "Clear", {0.5f, 0.5f}, {0, 0}, {10, 10}, nullptr, Color::clear());
  GameObject& world = ui::make_canvas("World", 9, CanvasRenderMode::WorldSpace);
  ui::make_image(world.transform(), "W", {0.5f, 0.5f}, {0, 0}, {10, 10});
  step();
  UiMeshBuilder mesh;
  UiRenderer::build(mesh, {1280, 720});  // no camera: the world canvas is left out
  ASSERT_EQ(mesh.vertices().size(), 12u);
  EXPECT_EQ(mesh.vertices()[0].rgba, UiMeshBuilder::pack(Color::green()));
  EXPECT_EQ(mesh.vertices()[4].rgba, UiMeshBuilder::pack(Color::blue()));
  EXPECT_EQ(mesh.vertices()[8].rgba, UiMeshBuilder::pack(Color::red()));
  EXPECT_NEAR(mesh.vertices()[0].pos.x, 635, 1e-3f);
  EXPECT_NEAR(mesh.vertices()[0].pos.y, 355, 1e-3f);

  OverlayContext ctx;
  ctx.has_camera = true;  // identity matrices: the canvas plane is clip space
  world.transform().set_local_scale({0.01f, 0.01f, 1});
  UiRenderer::build(mesh, {1280, 720}, &ctx);
  ASSERT_EQ(mesh.vertices().size(), 16u);
  // World canvases come first whatever their sort order: the scene is under the HUD.
  EXPECT_NEAR(mesh.vertices()[0].pos.x, (1 - 0.05f) * 0.5f * 1280, 0.01f);
  EXPECT_EQ(mesh.vertices()[4].rgba, UiMeshBuilder::pack(Color::green()));
}

// A pointer picture is drawn last, its hot spot on the mouse, until reset.
TEST_F(Layout, PointerPictureFollowsTheMouseUntilReset) {
  auto tex = std::make_shared<Texture>(32, 16);
  Cursor::set(Sprite::whole(tex), {4, 2});
  Input::mouse_move({100, 200}, Vec2(0));  // input pixels, top-left origin
  UiMeshBuilder mesh;
  UiRenderer::build(mesh, {1280, 720});
  ASSERT_EQ(mesh.vertices().size(), 4u);
  EXPECT_EQ(mesh.commands().back().texture, tex);
  // Upper-left corner: 4 px left of and 2 px above the mouse (y up on screen).
  EXPECT_EQ(mesh.vertices()[3].pos, Vec2(96, 720 - 200 + 2));
  EXPECT_EQ(mesh.vertices()[1].pos, Vec2(128, 720 - 200 + 2 - 16));
  Cursor::reset();
  UiRenderer::build(mesh, {1280, 720});
  EXPECT_TRUE(mesh.vertices().empty());
}

// A sliced picture keeps its corners at their size and stretches the
// middle; borders wider than the element shrink in proportion.
TEST_F(Layout, SlicedImageKeepsItsCorners) {
  auto sprite = std::make_shared<Sprite>(*Sprite::whole(std::make_shared<Texture>(64, 64)));
  sprite->border = Vec4(22);
  GameObject& canvas = ui::make_canvas("HUD");
  Image& img = ui::make_image(canvas.transform(), "Panel", {0, 0}, {0, 0}, {200, 100}, sprite);
  img.type = ImageType::Sliced;
  step();
  // The tops of the rows of quads, and how many quads there are.
  auto rows = [&](float height, size_t quads) {
    img.rect_transform()->size_delta = Vec2(200, height);
    UiMeshBuilder mesh;
    img.populate(mesh, Affine2{}, 1);
    EXPECT_EQ(mesh.vertices().size(), quads * 4);
    std::set<float> tops;
    for (size_t v = 3; v < mesh.vertices().size(); v += 4) tops.insert(mesh.vertices()[v].pos.y);
    return std::vector<float>(tops.begin(), tops.end());
  };
  EXPECT_EQ(rows(100, 9), (std::vector<float>{22, 78, 100}));
  EXPECT_EQ(rows(30, 6), (std::vector<float>{15, 30}));  // no middle row left
}
