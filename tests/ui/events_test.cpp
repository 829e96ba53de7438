#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/input/Device.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiBuild.h"
#include "UiFixture.h"

using namespace rb;
using uitest::Recorder;
using K = PointerEventKind;

namespace {

// Input pixels (top-left origin) of a canvas point on the 1280 x 720 reference screen.
Vec2 at(float x, float y) { return {x, 720 - y}; }

}  // namespace

class Events : public uitest::UiTest {
 protected:
  GameObject* canvas = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    canvas = &ui::make_canvas("HUD");
  }
  Recorder& box(const char* name, Vec2 lower_left, Vec2 size, Transform* parent = nullptr) {
    Image& img = ui::make_image(parent ? *parent : canvas->transform(), name, {0, 0}, lower_left, size);
    return img.game_object().add_component<Recorder>();
  }
};

// Two fingers on two sliders at once: each drives its own, and neither
// finger's moves or release reach the other's slider.
TEST_F(Events, TwoFingersDriveTwoElements) {
  Slider& left = ui::make_slider(canvas->transform(), "Left", {0, 0}, {100, 100}, {400, 40});
  Slider& right = ui::make_slider(canvas->transform(), "Right", {0, 0}, {700, 100}, {400, 40});
  step();
  down(0, at(150, 120));
  down(1, at(1000, 120));
  step();
  EXPECT_NEAR(left.value(), 50.0f / 400, 1e-3f);
  EXPECT_NEAR(right.value(), 300.0f / 400, 1e-3f);
  move(0, at(300, 120));
  move(1, at(800, 120));  // far enough to count as a drag
  step();
  EXPECT_NEAR(left.value(), 0.5f, 1e-3f);
  EXPECT_NEAR(right.value(), 0.25f, 1e-3f);
  // Finger 0 wanders over the right slider: it still drags the left one.
  move(0, at(900, 120));
  step();
  EXPECT_NEAR(left.value(), 1.0f, 1e-3f);
  EXPECT_NEAR(right.value(), 0.25f, 1e-3f);
  up(0, at(900, 120));
  move(1, at(1100, 120));
  step();
  EXPECT_NEAR(right.value(), 1.0f, 1e-3f);
  EXPECT_TRUE(right.pressed());
  EXPECT_FALSE(left.pressed());
}

// Overlaps: a later sibling covers an earlier one, a higher sort order covers
// a lower one whatever the creation order, a label that takes no pointer
// lets its button have the press, and a group that does not block lets
// the pointer through.
TEST_F(Events, ClickReachesOnlyTheTopmost) {
  int under = 0, over = 0, high = 0;
  Button& b1 = ui::make_button(canvas->transform(), "Under", {0, 0}, {100, 100}, {200, 100}, "Label");
  Button& b2 = ui::make_button(canvas->transform(), "Over", {0, 0}, {150, 100}, {200, 100}, "Label");
  b1.on_click.add_listener([&] { ++under; });
  b2.on_click.add_listener([&] { ++over; });
  step();
  auto click = [&](Vec2 p) {
    down(-1, p);
    step();
    up(-1, p);
    step();
  };
  click(at(200, 150));  // both overlap here
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
  click(at(120, 150));  // only the lower one is here
  EXPECT_EQ(under, 1);

  GameObject& popup = ui::make_canvas("Popup", 10);
  Button& b3 = ui::make_button(popup.transform(), "High", {0, 0}, {180, 120}, {50, 50});
  b3.on_click.add_listener([&] { ++high; });
  step();
  click(at(200, 150));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(over, 1);

  popup.add_component<CanvasGroup>().blocks_raycasts = false;
  click(at(200, 150));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(over, 2);

  // A panel scaled to nothing (an animation's closed look) takes no clicks,
  // not even at its pivot.
  b2.transform().set_local_scale({0, 0, 1});
  click(at(160, 110));  // inside b1, where b2 was
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 2);
  b2.transform().set_local_scale({1, 1, 1});

  b2.interactable = false;  // still covers, does nothing
  click(at(200, 150));
  EXPECT_EQ(over, 2);
  EXPECT_EQ(under, 2);
}

// The element that took a press keeps that pointer: drags and the release
// go to it wherever the pointer is, and a click needs the release over it.
TEST_F(Events, PressOwnerKeepsDragsAndRelease) {
  Recorder& a = box("A", {100, 100}, {100, 100});
  Recorder& b = box("B", {400, 100}, {100, 100});
  step();
  down(-1, at(150, 150));
  step();
  move(-1, at(450, 150));
  step();
  up(-1, at(450, 150));
  step();
  EXPECT_EQ(a.count(K::Down), 1);
  EXPECT_EQ(a.count(K::BeginDrag), 1);
  EXPECT_EQ(a.count(K::Drag), 1);
  EXPECT_EQ(a.count(K::Up), 1);
  EXPECT_EQ(a.count(K::EndDrag), 1);
  EXPECT_EQ(a.count(K::Click), 0);
  EXPECT_EQ(a.count(K::Exit), 1);
  EXPECT_EQ(b.count(K::Enter), 1);  // the mouse hovers over B...
  EXPECT_EQ(b.count(K::Up), 0);     // ...but B never took the press
  EXPECT_EQ(b.count(K::Click), 0);

  // Press and release on B without moving: a click, no drag.
  down(-1, at(460, 150));
  step();
  up(-1, at(460, 150));
  step();
  EXPECT_EQ(b.count(K::Click), 1);
  EXPECT_EQ(b.count(K::BeginDrag), 0);
  // Order on A: down, begin drag, drag, up, end drag.
  std::vector<K> order;
  for (auto& s : a.seen)
    if (s.kind != K::Enter && s.kind != K::Exit) order.push_back(s.kind);
  EXPECT_EQ(order, (std::vector<K>{K::Down, K::BeginDrag, K::Drag, K::Up, K::EndDrag}));
}

// A handler is found from the element under the pointer up to its canvas,
// kind by kind: a child image passes what it does not want to its parent.
TEST_F(Events, EventsBubbleToTheNearestHandler) {
  Recorder& parent = box("Parent", {100, 100}, {300, 300});
  Recorder& child = box("Child", {10, 10}, {50, 50}, &parent.transform());
  child.wanted = {K::Click};
  step();
  down(5, at(130, 130));
  step();
  up(5, at(130, 130));
  step();
  EXPECT_EQ(parent.count(K::Down, 5), 1);
  EXPECT_EQ(parent.count(K::Up, 5), 1);
  // The click target under the release is the child, not the parent that
  // took the press: no click for either.
  EXPECT_EQ(parent.count(K::Click), 0);
  EXPECT_EQ(child.count(K::Click), 0);
  // A finger that lifts leaves the element.
  EXPECT_EQ(parent.count(K::Exit, 5), 1);
}

// Event triggers run their entries in the order added; a button keeps
// its pressed look while any finger holds it.
TEST_F(Events, TriggersAndPressedLookPerFinger) {
  Button& b = ui::make_button(canvas->transform(), "B", {0, 0}, {100, 100}, {200, 100});
  std::vector<std::string> calls;
  auto& trig = b.game_object().add_component<EventTrigger>();
  trig.add(K::Enter, [&](const PointerEventData&) { calls.push_back("enter"); });
  trig.add(K::Exit, [&](const PointerEventData&) { calls.push_back("exit"); });
  trig.add(K::Click, [&](const PointerEventData&) { calls.push_back("click"); });
  step();
  down(0, at(150, 150));
  down(1, at(250, 150));
  step();
  EXPECT_EQ(b.state(), SelectionState::Pressed);
  up(0, at(150, 150));
  step();
  EXPECT_EQ(b.state(), SelectionState::Pressed);  // finger 1 still holds it
  up(1, at(250, 150));
  step(10);
  EXPECT_EQ(b.state(), SelectionState::Normal);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "enter", "click", "exit", "click", "exit"}));
  // The pressed tint lands on the state tint; the image's own colour stays.
  auto* img = b.get_component<Image>();
  EXPECT_EQ(img->color, Color::white());
  EXPECT_EQ(img->state_tint, b.colors.normal);
}

// The interface answers while the game is paused.
TEST_F(Events, WorksAtTimeScaleZero) {
  int clicks = 0;
  Button& b = ui::make_button(canvas->transform(), "Pause", {0, 0}, {10, 10}, {100, 100});
  b.on_click.add_listener([&] { ++clicks; });
  step();
  Time::set_time_scale(0);
  down(-1, at(50, 50));
  step();
  up(-1, at(50, 50));
  step();
  EXPECT_EQ(clicks, 1);
  Time::set_time_scale(1);
}

// Typing into a field: a click focuses it, typed text and Backspace edit
// it, Return ends the edit; the placeholder shows only while it is empty.
TEST_F(Events, InputFieldTyping) {
  InputField& f = ui::make_input_field(canvas->transform(), "Fire1", {0, 0}, {100, 100}, {300, 60}, "Q");
  f.character_limit = 5;
  std::string ended;
  f.on_end_edit.add_listener([&](const std::string& s) { ended = s; });
  step();
  type("ignored");  // not focused yet
  step();
  EXPECT_EQ(f.text(), "");
  down(-1, at(150, 120));
  step();
  up(-1, at(150, 120));
  step();
  ASSERT_TRUE(f.is_focused());
  type("f2x\xC3\xA9zz");  // "f2xézz": cut at five characters, é kept whole
  step();
  EXPECT_EQ(f.text(), "f2x\xC3\xA9z");
  key(KeyCode::Backspace, true);
  step();
  key(KeyCode::Backspace, false);
  step();
  EXPECT_EQ(f.text(), "f2x\xC3\xA9");
  key(KeyCode::Backspace, true);
  step();
  EXPECT_EQ(f.text(), "f2x");
  key(KeyCode::Return, true);
  step();
  EXPECT_FALSE(f.is_focused());
  EXPECT_EQ(ended, "f2x");
  EXPECT_FALSE(f.placeholder->enabled());
  EXPECT_EQ(f.text_component->text, "f2x");

  // A press elsewhere also ends an edit.
  f.set_text("");
  f.activate();
  down(-1, at(900, 600));
  step();
  EXPECT_FALSE(f.is_focused());
  EXPECT_TRUE(f.placeholder->enabled());
}

// A pointer picture set over an element goes back to the system pointer
// when a new scene replaces that element (its exit never comes).
TEST_F(Events, NewSceneRestoresTheSystemPointer) {
  SceneManager::register_scene("ui-test-a", [](Scene&) { ui::make_canvas("A"); });
  SceneManager::register_scene("ui-test-b", [](Scene&) { ui::make_canvas("B"); });
  SceneManager::load_now("ui-test-a");
  step();
  Cursor::set(Sprite::whole(std::make_shared<Texture>(8, 8)));
  step();
  EXPECT_TRUE(Cursor::current());  // same scene: it stays
  EXPECT_FALSE(Device::system_pointer_shown());  // the picture stands in for it
  SceneManager::load_scene("ui-test-b");
  step(2);
  EXPECT_FALSE(Cursor::current());
  EXPECT_TRUE(Device::system_pointer_shown());
}
