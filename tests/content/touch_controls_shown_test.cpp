// The touch controls in the real duel show only to someone who touches: on
// a desktop from the first finger on, hidden again when keys or a pad
// drive; on a touch device from the start. Hidden, they still take the
// first touch.
#include <gtest/gtest.h>

#include "match/DuelScene.h"
#include "menus/KeyHint.h"
#include "menus/TouchControlsShown.h"
#include "platform/ui/CanvasGroup.h"

namespace {

class TouchControlsShownTest : public rbtest::DuelSceneTest {
 protected:
  void SetUp() override {}  // each test picks the device first
  void before_load() override { rb::Input::set_touch_screen(touch_device_); }
  void start(bool touch_device) {
    touch_device_ = touch_device;
    DuelSceneTest::SetUp();
    controls = rb::GameObject::find_object_of_type<TouchControlsShown>();
    ASSERT_TRUE(controls);
    step();
  }
  float alpha() const { return controls->group->alpha; }
  void finger(rb::PointerPhase phase, rb::Vec2 at = {150, 600}) {
    frames_.pointers.push_back({0, phase, at});
    step();
  }
  TouchControlsShown* controls = nullptr;
  bool touch_device_ = false;
};

TEST_F(TouchControlsShownTest, OnADesktopAFingerShowsThemAndKeysOrAPadHideThem) {
  start(false);
  EXPECT_FALSE(controls->shown());
  EXPECT_EQ(alpha(), 0.0f);
  click_at({640, 400});  // the mouse is no finger
  EXPECT_FALSE(controls->shown());

  finger(rb::PointerPhase::Down);
  EXPECT_TRUE(controls->shown());
  EXPECT_EQ(alpha(), 1.0f);
  tap(rb::KeyCode::W);  // a key while the finger is down keeps them
  EXPECT_TRUE(controls->shown());
  finger(rb::PointerPhase::Up);
  tap(rb::KeyCode::W);
  EXPECT_FALSE(controls->shown());

  finger(rb::PointerPhase::Down);
  finger(rb::PointerPhase::Up);
  ASSERT_TRUE(controls->shown());
  rb::GamepadState pad;
  pad.connected = true;
  pad.left_stick = {0, 1};
  rb::Input::set_gamepad(0, pad);
  step();
  EXPECT_FALSE(controls->shown());

  int changes = 0;
  for (const auto& e : events("touch_controls")) changes += e.contains("shown");
  EXPECT_EQ(changes, 5) << "the start and each change are written";
}

TEST_F(TouchControlsShownTest, OnATouchDeviceTheyShowFromTheStart) {
  start(true);
  EXPECT_TRUE(controls->shown());
  EXPECT_EQ(alpha(), 1.0f);
}

// The pause panel's and the winner screen's lines about keys name keys a
// finger player does not have: they show only while keys or a pad drive.
TEST_F(TouchControlsShownTest, KeyHintsShowOnlyWhileKeysOrAPadDrive) {
  const auto line_of = [](const char* panel) -> rb::GameObject* {
    for (KeyHint* h : rb::GameObject::find_objects_of_type<KeyHint>(true))
      if (h->game_object().name() == panel) return h->line.get();
    return nullptr;
  };
  start(true);
  finger(rb::PointerPhase::Down, {640, 60});  // the pause button
  finger(rb::PointerPhase::Up, {640, 60});
  step(40);
  ASSERT_FALSE(events("paused").empty());
  rb::GameObject* pause_line = line_of("PauseDown");
  ASSERT_TRUE(pause_line && line_of("WinnerDown"));
  EXPECT_FALSE(pause_line->active_self()) << "a finger paused: no keys to name";
  ASSERT_FALSE(events("key_hint").empty());
  EXPECT_EQ(events("key_hint").back()["shown"], false);

  tap(rb::KeyCode::W);
  step();
  EXPECT_TRUE(pause_line->active_self()) << "keys drive now";
  EXPECT_EQ(events("key_hint").back()["shown"], true);
}

TEST_F(TouchControlsShownTest, OnADesktopTheKeyHintsStay) {
  start(false);
  tap(rb::KeyCode::Escape);
  step(40);
  ASSERT_FALSE(events("paused").empty());
  for (KeyHint* h : rb::GameObject::find_objects_of_type<KeyHint>(true)) EXPECT_TRUE(h->line->active_self());
  EXPECT_TRUE(events("key_hint").empty()) << "nothing changed, nothing written";
}

}  // namespace
