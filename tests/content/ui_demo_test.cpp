#include <gtest/gtest.h>

#include "content/Registry.h"
#include "controls/Joystick.h"
#include "controls/press_controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

using namespace rb;

namespace {

// The input pixels (top-left origin) of an element's centre.
Vec2 centre_of(const char* name) {
  GameObject* o = GameObject::find(name);
  EXPECT_NE(o, nullptr) << name;
  if (!o) return Vec2(0);
  const UiRect r = o->get_component<RectTransform>()->screen_rect();
  return {r.center().x, Input::screen_size().y - r.center().y};
}

}  // namespace

class UiDemo : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content::register_ui_demo();
    SceneManager::load_now("ui-demo");
    step();
  }
};

// Both sticks and a fire button held by three fingers at once, while the
// mouse clicks a button and plays a sound from the board.
TEST_F(UiDemo, ThreeFingersAndTheMouseAtOnce) {
  const Vec2 pad1 = centre_of("Joystick1"), pad2 = centre_of("Joystick2"), fire1 = centre_of("Fire1");
  down(0, pad1);
  down(1, pad2);
  down(2, fire1);
  step();
  move(0, pad1 + Vec2(200, 0));   // far right: the stick's edge
  move(1, pad2 + Vec2(0, -200));  // far up (input y runs down)
  const Vec2 click = centre_of("ClickMe");
  down(-1, click);
  step();
  up(-1, click);
  const Vec2 board = centre_of("Play engine_idle");
  step();
  down(-1, board);
  step();
  up(-1, board);
  step();
  auto* j1 = GameObject::find("Joystick1")->get_component<Joystick>();
  auto* j2 = GameObject::find("Joystick2")->get_component<Joystick>();
  EXPECT_NEAR(j1->Horizontal, 1, 1e-3f);
  EXPECT_NEAR(j1->Vertical, 0, 1e-3f);
  EXPECT_NEAR(j2->Horizontal, 0, 1e-3f);
  EXPECT_NEAR(j2->Vertical, 1, 1e-3f);
  EXPECT_TRUE(GameObject::find("Fire1")->get_component<press_controller>()->pressed);
  EXPECT_FALSE(GameObject::find("Fire2")->get_component<press_controller>()->pressed);
  EXPECT_EQ(GameObject::find("Clicks")->get_component<Text>()->text, "Clicks: <color=#7CFC00>1</color>");
  auto* src = GameObject::find("UiDemo")->get_component<AudioSource>();
  EXPECT_TRUE(src->is_playing());  // the engine loop plays on the source
  EXPECT_TRUE(src->loop());

  up(0, pad1 + Vec2(200, 0));
  step(2);
  EXPECT_EQ(j1->Horizontal, 0);
  EXPECT_NEAR(j2->Vertical, 1, 1e-3f);  // the other finger still holds its stick
}
