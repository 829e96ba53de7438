/*
 * Runs the arena's small scenery and menu components one by one in a bare engine: the sliding
 * wall, two markers that face the camera, the night button and the background slideshow. Each test
 * builds its objects inside a BuildScope and fills in their fields before the scope closes, so the
 * components start with complete settings. Frames are then stepped by hand, and the result is read
 * from transforms, image colours, sprites or the store.
 */
#include <gtest/gtest.h>

#include "arena/BillBoard.h"
#include "arena/background_slayt.h"
#include "arena/light_setting.h"
#include "arena/look_camera.h"
#include "arena/oc_vall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

using namespace rbtest;

namespace {

class FixtureTest : public EngineTest {};

oc_vall& make_gate(float time, float speed, rb::Vec3 end) {
  rb::BuildScope scope;
  auto& o = rb::GameObject::create("Gate");
  auto& g = o.add_component<oc_vall>();
  g.time = time;
  g.speed = speed;
  g.end_pos = end;
  return g;
}

}  // namespace

TEST_F(FixtureTest, SlidingWallRestsSlidesAndComesBack) {
  // Six units at three a second: two seconds a slide, every four seconds.
  oc_vall& g = make_gate(4, 3, rb::Vec3(6, 0, 0));
  step();  // first frame: the start is taken
  const double t0 = rb::Time::time();
  // Steps until the clock reaches t0 + seconds. Time only moves forward, so the calls must ask for
  // rising times. The 1e-6 keeps a rounding error from adding one more frame.
  auto x_at = [&](double seconds) {
    while (rb::Time::time() < t0 + seconds - 1e-6) step();
    return g.transform().position().x;
  };
  EXPECT_FLOAT_EQ(x_at(3.9), 0);                 // resting
  // The slide out runs from 4 s to 6 s and the slide back from 8 s to 10 s. At 5 s the wall has
  // moved for one second, 1 x 3 = 3 units; the tolerance of 0.15 allows for 0.05 s of travel.
  EXPECT_NEAR(x_at(5.0), 3.0f, 0.15f);           // half-way out
  EXPECT_NEAR(x_at(6.5), 6.0f, 1e-4f);           // arrived, resting
  EXPECT_NEAR(x_at(7.9), 6.0f, 1e-4f);
  EXPECT_NEAR(x_at(9.0), 3.0f, 0.15f);           // half-way back
  EXPECT_NEAR(x_at(10.5), 0.0f, 1e-4f);
}

TEST_F(FixtureTest, SlideLongerThanTheIntervalJumpsToItsEnd) {
  // Twelve units at three a second need four seconds; a new slide starts
  // every two, so the wall turns back from the far end at once.
  oc_vall& g = make_gate(2, 3, rb::Vec3(12, 0, 0));
  step();
  const double t0 = rb::Time::time();
  while (rb::Time::time() < t0 + 3.95) step();
  const float before = g.transform().position().x;
  // The first slide began at 2 s, so after 1.95 s of it the wall is near 5.85, well short of 12.
  // At 4.1 s the slide back has covered only about 0.3 units, which leaves the wall near 11.7.
  EXPECT_GT(before, 4.0f);
  EXPECT_LT(before, 9.0f);
  while (rb::Time::time() < t0 + 4.1) step();
  // The slide back starts from end_pos, not from where the wall had got to.
  EXPECT_GT(g.transform().position().x, 11.0f);
}

TEST_F(FixtureTest, SlidingWallWithNoDistanceStaysPut) {
  oc_vall& g = make_gate(0.5f, 3, rb::Vec3(0));
  step(120);
  // With equal ends the slide has no length, and a division of zero by zero would turn the
  // position into NaN. This check tells that case apart from a wall that merely moved.
  EXPECT_TRUE(std::isfinite(g.transform().position().x));
  EXPECT_EQ(g.transform().position(), rb::Vec3(0));
}

TEST_F(FixtureTest, BillboardsTurnWithTheCamera) {
  rb::Transform* cam;
  BillBoard* bb;
  look_camera* lc;
  {
    rb::BuildScope scope;
    auto& c = rb::GameObject::create("Cam");
    c.set_tag("MainCamera");
    c.add_component<rb::Camera>();
    c.transform().set_euler_angles(rb::Vec3(70, 35, 10));
    cam = &c.transform();
    bb = &rb::GameObject::create("Label").add_component<BillBoard>();
    lc = &rb::GameObject::create("Marker").add_component<look_camera>();
  }
  step();
  const rb::Vec3 f = cam->forward(), u = cam->up();
  // The camera is turned about all three axes, so copying the yaw alone is not enough. Comparing
  // up as well as forward catches a lost roll, which leaves forward unchanged.
  for (rb::Transform* t : {&bb->transform(), &lc->transform()}) {
    EXPECT_NEAR(glm::distance(t->forward(), f), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(t->up(), u), 0, 1e-4f);
  }
}

TEST_F(FixtureTest, NightSwitchShowsAndStoresTheChoice) {
  rb::Button* button;
  auto day = std::make_shared<rb::Sprite>();
  auto night = std::make_shared<rb::Sprite>();
  {
    rb::BuildScope scope;
    auto& canvas = rb::ui::make_canvas("Menu");
    button = &rb::ui::make_button(canvas.transform(), "Night", {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto& sw = canvas.add_component<light_setting>();
    sw.light_bt = button;
    sw.light_open = day;
    sw.light_close = night;
  }
  step();
  auto* image = button->get_component<rb::Image>();
  EXPECT_EQ(image->override_sprite, day);
  // Showing the day picture at start must not write the setting; the key appears with the first
  // click. The second click stores 0 and leaves the key in place.
  EXPECT_FALSE(rb::Store::has_key("night_mode"));
  button->on_click.invoke();
  EXPECT_EQ(rb::Store::get_int("night_mode"), 1);
  EXPECT_EQ(image->override_sprite, night);
  button->on_click.invoke();
  EXPECT_EQ(rb::Store::get_int("night_mode"), 0);
  EXPECT_EQ(image->override_sprite, day);
}

TEST_F(FixtureTest, SlideshowOfOnePictureFadesOutAndInEachCycle) {
  rb::Image* panel;
  auto pic = std::make_shared<rb::Sprite>();
  {
    rb::BuildScope scope;
    auto& canvas = rb::ui::make_canvas("Menu");
    panel = &rb::ui::make_image(canvas.transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& show = canvas.add_component<background_slayt>();
    show.bg_panel = panel;
    // With a single picture the next one is the same, so the sprite cannot show that a cycle has
    // passed; only the alpha can.
    show.ss = {pic};
    show.set_counter(3);
  }
  step();
  EXPECT_EQ(panel->override_sprite, pic);
  float lowest = 1;
  step_seconds(1.5);
  EXPECT_FLOAT_EQ(panel->color.a, 1);  // shown in full between the fades
  // Keeps the lowest alpha of many frames, so the test need not know on which frame the panel is
  // darkest.
  for (int i = 0; i < 100; ++i) {
    step();
    lowest = std::min(lowest, panel->color.a);
  }
  EXPECT_LT(lowest, 0.1f);           // faded out at the end of the cycle
  step_seconds(1.2);
  EXPECT_GT(panel->color.a, 0.9f);   // and back in at the start of the next
  EXPECT_EQ(panel->override_sprite, pic);
}

TEST_F(FixtureTest, SlideshowWithoutPicturesDoesNotFail) {
  {
    rb::BuildScope scope;
    auto& canvas = rb::ui::make_canvas("Menu");
    auto& show = canvas.add_component<background_slayt>();
    show.bg_panel = &rb::ui::make_image(canvas.transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {100, 100});
    show.set_counter(0.5f);
  }
  // There is nothing to compare: the test passes if the frames run. The list stays empty, so
  // picking a picture by index would read outside it.
  step(120);
}
