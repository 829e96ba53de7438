// The match's touch controls as the scene builds them, driven by pointer
// events through the interface, by keys and by a gamepad.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/GameNames.h"
#include "content/scenes/TouchControls.h"
#include "controls/FloatingJoystick.h"
#include "controls/Joystick.h"
#include "controls/PressHandler.h"
#include "controls/mobile_controller.h"
#include "controls/press_controller.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "ui/UiFixture.h"

namespace {

class TouchControlsTest : public uitest::UiTest {
 protected:
  mobile_controller* mc = nullptr;

  // Stored before the controls are made.
  virtual bool floating_setting() const { return false; }

  void SetUp() override {
    UiTest::SetUp();
    if (floating_setting()) rb::Store::set_int(store_keys::kFloatingJoystick, 1);
    auto& canvas = rb::ui::make_canvas("HUD");
    mc = &content::scenes::make_touch_controls(canvas.transform(), 2);
    step();
  }
  Joystick& joy(int player) { return *mc->of_player(player).joy; }
  // The pad's centre in input pixels (origin top-left).
  rb::Vec2 centre(int player) {
    const rb::Vec2 s = joy(player).Background->screen_position();
    return {s.x, rb::Input::screen_size().y - s.y};
  }
  float free_radius(int player) {
    return (joy(player).Background->screen_rect().size().x - joy(player).Knob->screen_rect().size().x) / 2;
  }
  rb::Vec2 knob_offset(int player) {
    return joy(player).Knob->screen_position() - joy(player).Background->screen_position();
  }
};

TEST_F(TouchControlsTest, PlayerOneIsOnTheLeftAndPlayerTwoOnTheRight) {
  EXPECT_LT(centre(1).x, 640);
  EXPECT_GT(centre(2).x, 640);
  for (int p : {1, 2}) {
    ASSERT_TRUE(mc->of_player(p).fire_bt);
    EXPECT_TRUE(mc->of_player(p).fire_bt->get_component<press_controller>());
    const float fire_x = mc->of_player(p).fire_bt->get_component<rb::RectTransform>()->screen_position().x;
    EXPECT_EQ(fire_x < 640, p == 1) << "each fire button is on its player's half";
  }
  EXPECT_EQ(mobile_controller::mc.get(), mc);
  EXPECT_TRUE(mc->control_panel->active_self());
}

// A drag gives the pointer's offset over the knob's free radius, clamped to
// the unit circle; the knob follows up to the pad's edge (offset 1).
TEST_F(TouchControlsTest, KnobFollowsTheFingerAndTheValueStartsPastTheDeadZone) {
  const float h = free_radius(1);
  ASSERT_GT(h, 10);
  const rb::Vec2 c = centre(1);
  const struct {
    rb::Vec2 at;  // input pixels from the centre (y down)
    rb::Vec2 knob;
    rb::Vec2 value;
  } cases[] = {
      {{h * 0.1f, 0}, {0.1f, 0}, {0, 0}},                 // inside the dead zone: nothing
      {{0, -h * 0.11f}, {0, 0.11f}, {0, 0}},
      {{h * 0.5f, 0}, {0.5f, 0}, {0.431818f, 0}},         // (0.5 - 0.12) / 0.88
      {{0, -h * 0.5f}, {0, 0.5f}, {0, 0.431818f}},         // up the screen is +Vertical
      {{-h * 0.25f, h * 0.75f}, {-0.25f, -0.75f}, {-0.240969f, -0.722906f}},
      {{h * 4, 0}, {1, 0}, {1, 0}},                        // beyond the edge: unit length
      {{h * 3, -h * 3}, {std::sqrt(0.5f), std::sqrt(0.5f)}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
  };
  down(7, c);
  step();
  for (const auto& k : cases) {
    move(7, c + k.at);
    step();
    EXPECT_NEAR(joy(1).Horizontal, k.value.x, 1e-3f) << k.at.x << "," << k.at.y;
    EXPECT_NEAR(joy(1).Vertical, k.value.y, 1e-3f) << k.at.x << "," << k.at.y;
    EXPECT_NEAR(knob_offset(1).x, k.knob.x * h, 0.5f);
    EXPECT_NEAR(knob_offset(1).y, k.knob.y * h, 0.5f);
  }
  // Lifting the finger anywhere zeroes the stick and centres the knob.
  up(7, c + rb::Vec2(500, 0));
  step();
  EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0));
  EXPECT_NEAR(knob_offset(1).x, 0, 1e-3f);
  EXPECT_NEAR(knob_offset(1).y, 0, 1e-3f);
}

TEST_F(TouchControlsTest, TwoFingersDriveTwoSticksAndASecondFingerCannotTakeAHeldPad) {
  const float h = free_radius(1);
  down(1, centre(1) + rb::Vec2(h, 0));
  down(2, centre(2) + rb::Vec2(0, h));
  step();
  EXPECT_NEAR(joy(1).Horizontal, 1, 1e-3f);
  EXPECT_NEAR(joy(2).Vertical, -1, 1e-3f);
  EXPECT_NEAR(joy(2).Horizontal, 0, 1e-3f);

  down(3, centre(1) + rb::Vec2(-h, 0));
  step();
  EXPECT_NEAR(joy(1).Horizontal, 1, 1e-3f) << "the first finger keeps the pad";
  up(3, centre(1));
  step();
  EXPECT_NEAR(joy(1).Horizontal, 1, 1e-3f) << "lifting the other finger lets nothing go";
  up(1, centre(1));
  step();
  EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0));
  EXPECT_NEAR(joy(2).Vertical, -1, 1e-3f);
}

TEST_F(TouchControlsTest, FireButtonIsHeldFromPressToRelease) {
  auto& fire = *mc->p2.fire_bt;
  auto* pc = fire.get_component<press_controller>();
  const rb::Vec2 s = fire.get_component<rb::RectTransform>()->screen_position();
  const rb::Vec2 at(s.x, 720 - s.y);
  down(4, at);
  step();
  EXPECT_TRUE(pc->pressed);
  step(5);
  EXPECT_TRUE(pc->pressed);
  up(4, at + rb::Vec2(400, 0));
  step();
  EXPECT_FALSE(pc->pressed);
  EXPECT_FALSE(mc->p1.fire_bt->get_component<press_controller>()->pressed);
}

TEST_F(TouchControlsTest, EachPlayersGamepadPressesItsFireButton) {
  auto* p1 = mc->p1.fire_bt->get_component<press_controller>();
  auto* p2 = mc->p2.fire_bt->get_component<press_controller>();
  rb::GamepadState pad;
  pad.connected = true;
  pad.buttons[0] = true;
  rb::Input::set_gamepad(1, pad);
  step();
  EXPECT_TRUE(p2->pressed);
  EXPECT_FALSE(p1->pressed);
  // Firing clears the press; holding the button does not press again.
  p2->pressed = false;
  step(3);
  EXPECT_FALSE(p2->pressed);
  pad.buttons[0] = false;
  rb::Input::set_gamepad(1, pad);
  step();
  pad.buttons[10] = true;
  rb::Input::set_gamepad(1, pad);
  step();
  EXPECT_TRUE(p2->pressed) << "the right shoulder fires too";
  pad.buttons[10] = false;
  rb::Input::set_gamepad(1, pad);
  step();
  EXPECT_FALSE(p2->pressed);
}

// Keys feed the same values; a held direction never reads exactly zero on
// either axis, so the tank turns towards it and drives.
TEST_F(TouchControlsTest, KeysFeedEachPlayersStick) {
  const float tiny = DesktopStick::kTiny;
  const float d = std::sqrt(0.5f);
  const struct {
    std::vector<rb::KeyCode> held;
    rb::Vec2 p1, p2;
  } cases[] = {
      {{rb::KeyCode::W}, {tiny, 1}, {0, 0}},
      {{rb::KeyCode::A}, {-1, tiny}, {0, 0}},
      {{rb::KeyCode::S, rb::KeyCode::D}, {d, -d}, {0, 0}},
      {{rb::KeyCode::A, rb::KeyCode::D}, {0, 0}, {0, 0}},  // opposite keys cancel
      {{rb::KeyCode::LeftArrow}, {0, 0}, {-1, tiny}},
      {{rb::KeyCode::DownArrow, rb::KeyCode::W}, {tiny, 1}, {tiny, -1}},
  };
  for (const auto& k : cases) {
    for (auto key_code : k.held) key(key_code, true);
    step();
    EXPECT_NEAR(joy(1).Horizontal, k.p1.x, 1e-6f);
    EXPECT_NEAR(joy(1).Vertical, k.p1.y, 1e-6f);
    EXPECT_NEAR(joy(2).Horizontal, k.p2.x, 1e-6f);
    EXPECT_NEAR(joy(2).Vertical, k.p2.y, 1e-6f);
    for (auto key_code : k.held) key(key_code, false);
    step();
    EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0));
    EXPECT_EQ(joy(2).Coordinate(), rb::Vec2(0));
  }
}

TEST_F(TouchControlsTest, AFingerOnThePadWinsOverKeys) {
  const float h = free_radius(1);
  key(rb::KeyCode::W, true);
  down(1, centre(1) + rb::Vec2(h * 0.5f, 0));
  step();
  EXPECT_NEAR(joy(1).Horizontal, 0.431818f, 1e-3f);
  EXPECT_NEAR(joy(1).Vertical, 0, 1e-3f);
  up(1, centre(1));
  step();
  EXPECT_NEAR(joy(1).Vertical, 1, 1e-6f) << "the keys take over again once the finger is off";
}

TEST_F(TouchControlsTest, HidingThePanelLetsGoOfTheStick) {
  const float h = free_radius(1);
  down(1, centre(1) + rb::Vec2(h, 0));
  step();
  ASSERT_NEAR(joy(1).Horizontal, 1, 1e-3f);
  mc->control_panel->set_active(false);
  step();
  mc->control_panel->set_active(true);
  step();
  EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0));
}

TEST_F(TouchControlsTest, PressHandlerCallsItsListenersOnThePressNotTheRelease) {
  auto& canvas = rb::ui::make_canvas("Buttons", 5);
  auto& image = rb::ui::make_image(canvas.transform(), "Pause", {0.5f, 1}, {0, -60}, {100, 100});
  auto& handler = image.game_object().add_component<PressHandler>();
  int calls = 0;
  handler.OnPress.add_listener([&] { ++calls; });
  step();
  const rb::Vec2 s = image.game_object().get_component<rb::RectTransform>()->screen_position();
  const rb::Vec2 at(s.x, 720 - s.y + 50);  // the pivot is the top edge's middle
  down(3, at);
  step();
  EXPECT_EQ(calls, 1);
  step(3);
  up(3, at);
  step();
  EXPECT_EQ(calls, 1);
}

// On every screen shape and density both players' pads and fire buttons stay
// on screen and clear of each other (on a portrait phone the fire buttons go
// above the pads), and they are laid out again as soon as either changes.
TEST_F(TouchControlsTest, EveryControlIsOnScreenAndApartAtEveryShapeAndDensity) {
  for (const float ppi : {0.0f, 96.0f, 163.0f, 326.0f, 460.0f, 3.0f}) {
    for (const rb::Vec2 screen : {rb::Vec2(1280, 720), rb::Vec2(1024, 768), rb::Vec2(800, 360),
                                  rb::Vec2(720, 1280), rb::Vec2(2560, 1080), rb::Vec2(1136, 640),
                                  rb::Vec2(3840, 2160)}) {
      rb::Input::set_screen_size(screen);
      rb::Input::set_screen_density(ppi);
      step();
      const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " at " +
                             std::to_string(int(ppi)) + " ppi";
      std::vector<rb::UiRect> rects;
      for (int p : {1, 2}) {
        rects.push_back(joy(p).Background->screen_rect());
        rects.push_back(mc->of_player(p).fire_bt->get_component<rb::RectTransform>()->screen_rect());
      }
      // A thumb's 24 mm wherever the density is plausible and the screen
      // is big enough for two of them with their buttons (100 x 60 mm).
      const float pad_mm = rects[0].width / ppi * 25.4f;
      const bool roomy = screen.x / ppi * 25.4f >= 100 && screen.y / ppi * 25.4f >= 60;
      if (ppi >= 40) {
        if (roomy) {
          EXPECT_NEAR(pad_mm, 24, 0.1f) << at;
        }
        EXPECT_LE(pad_mm, 24.1f) << at;
      }
      for (size_t i = 0; i < rects.size(); ++i) {
        const rb::UiRect& a = rects[i];
        EXPECT_GE(a.x, 0) << at << " control " << i;
        EXPECT_GE(a.y, 0) << at << " control " << i;
        EXPECT_LE(a.x + a.width, screen.x + 0.01f) << at << " control " << i;
        EXPECT_LE(a.y + a.height, screen.y + 0.01f) << at << " control " << i;
        for (size_t j = i + 1; j < rects.size(); ++j) {
          const rb::UiRect& b = rects[j];
          const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                             b.y + b.height <= a.y;
          EXPECT_TRUE(apart) << at << ": controls " << i << " and " << j << " overlap";
        }
      }
      // The stick still reads the laid-out pad: half-way right gives the
      // value for half-way.
      down(9, centre(1) + rb::Vec2(free_radius(1) * 0.5f, 0));
      step();
      EXPECT_NEAR(joy(1).Horizontal, (0.5f - Joystick::kDeadZone) / (1 - Joystick::kDeadZone), 1e-3f) << at;
      up(9, centre(1));
      step();
    }
  }
}

// The pad's placement is measured once and kept; whatever changes it (the
// screen, the pad's rectangle, the pad moved) must be seen at the next touch.
TEST_F(TouchControlsTest, ANewScreenSizeOrRectangleIsSeenAtTheNextTouch) {
  Joystick& j = joy(1);
  auto touch_half_right = [&](int finger) {
    down(finger, centre(1) + rb::Vec2(free_radius(1) * 0.5f, 0));
    step();
    const float got = j.Horizontal;
    const rb::Vec2 knob = knob_offset(1);
    up(finger, centre(1));
    step();
    EXPECT_NEAR(knob.x, free_radius(1) * 0.5f, 0.5f) << "the knob goes where the finger is";
    EXPECT_NEAR(knob.y, 0, 0.5f);
    return got;
  };
  const float want = (0.5f - Joystick::kDeadZone) / (1 - Joystick::kDeadZone);
  EXPECT_NEAR(touch_half_right(1), want, 1e-3f);

  // A bigger screen scales the canvas: the pad moves and grows in pixels
  // without any transform changing.
  const rb::Vec2 before = centre(1);
  const float radius_before = free_radius(1);
  rb::Input::set_screen_size({2560, 1440});
  step();
  ASSERT_GT(free_radius(1), radius_before * 1.5f);
  ASSERT_NE(centre(1), before);
  EXPECT_NEAR(touch_half_right(2), want, 1e-3f);

  // A rectangle edited by hand (no layout involved).
  j.Background->size_delta *= 1.5f;
  EXPECT_NEAR(touch_half_right(3), want, 1e-3f);
  // The pad moved through its transform.
  j.Background->set_anchored_position(j.Background->anchored_position() + rb::Vec2(120, 80));
  EXPECT_NEAR(touch_half_right(4), want, 1e-3f);
  EXPECT_NEAR(knob_offset(1).x, 0, 0.5f) << "the knob rests at the moved pad's centre";
  EXPECT_NEAR(knob_offset(1).y, 0, 0.5f);
}

// With the floating joystick on, a touch in a player's lower corner region
// brings that player's pad under the finger; it drives from there and goes
// home when the finger lifts.
class FloatingTouchControlsTest : public TouchControlsTest {
 protected:
  bool floating_setting() const override { return true; }
  void SetUp() override {
    rb::EventLog::capture(true);
    TouchControlsTest::SetUp();
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    TouchControlsTest::TearDown();
  }
  std::vector<int> events(const char* name) {
    std::vector<int> players;
    for (const auto& e : rb::EventLog::captured())
      if (e["event"] == name) players.push_back(e["player"].get<int>());
    return players;
  }
  // Input pixels (origin top-left) of a point in the lower-left or
  // lower-right quarter, clear of the pads and buttons.
  static rb::Vec2 in_zone(int player) { return {player == 1 ? 420.0f : 860.0f, 720 - 300.0f}; }
  const float want_half = (0.5f - Joystick::kDeadZone) / (1 - Joystick::kDeadZone);
};

TEST_F(FloatingTouchControlsTest, ATouchInTheCornerBringsThePadAndLiftingSendsItHome) {
  const rb::Vec2 home = centre(1);
  const rb::Vec2 at = in_zone(1);
  down(1, at);
  step();
  EXPECT_NEAR(centre(1).x, at.x, 0.5f);
  EXPECT_NEAR(centre(1).y, at.y, 0.5f);
  EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0)) << "the pad comes centred under the finger";
  move(1, at + rb::Vec2(free_radius(1) * 0.5f, 0));
  step();
  EXPECT_NEAR(joy(1).Horizontal, want_half, 1e-3f) << "measured from where the pad came to";
  EXPECT_NEAR(knob_offset(1).x, free_radius(1) * 0.5f, 0.5f);
  up(1, at);
  step();
  EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0));
  EXPECT_NEAR(centre(1).x, home.x, 0.01f);
  EXPECT_NEAR(centre(1).y, home.y, 0.01f);
  EXPECT_NEAR(knob_offset(1).x, 0, 0.01f);
  EXPECT_EQ(events("joystick_placed"), std::vector<int>{1});
  EXPECT_EQ(events("joystick_home"), std::vector<int>{1});

  // The pad at home still works as a fixed one.
  down(2, home + rb::Vec2(free_radius(1) * 0.5f, 0));
  step();
  EXPECT_NEAR(joy(1).Horizontal, want_half, 1e-3f);
  EXPECT_NEAR(centre(1).x, home.x, 0.01f);
  up(2, home);
  step();
  EXPECT_EQ(events("joystick_placed").size(), 1u);
}

TEST_F(FloatingTouchControlsTest, FourFingersAtOnceEachDriveTheirOwn) {
  const rb::Vec2 a = in_zone(1), b = in_zone(2);
  down(1, a);
  down(2, b);
  const rb::Vec2 fire1 = [&] {
    const rb::Vec2 s = mc->p1.fire_bt->get_component<rb::RectTransform>()->screen_position();
    const rb::Vec2 size = mc->p1.fire_bt->get_component<rb::RectTransform>()->screen_rect().size();
    return rb::Vec2(s.x + size.x / 2, 720 - s.y - size.y / 2);  // the pivot is the lower-left corner
  }();
  down(3, fire1);
  step();
  const float h = free_radius(1);
  move(1, a + rb::Vec2(0, h * 0.5f));   // down the screen
  move(2, b + rb::Vec2(-h * 0.5f, 0));  // left
  down(4, a + rb::Vec2(-h, 0));         // another finger in player 1's corner
  step();
  EXPECT_NEAR(joy(1).Vertical, -want_half, 1e-3f);
  EXPECT_NEAR(joy(1).Horizontal, 0, 1e-3f);
  EXPECT_NEAR(joy(2).Horizontal, -want_half, 1e-3f);
  EXPECT_NEAR(joy(2).Vertical, 0, 1e-3f);
  EXPECT_TRUE(mc->p1.fire_bt->get_component<press_controller>()->pressed) << "the fire button keeps its touch";
  EXPECT_NEAR(centre(1).x, a.x, 0.5f) << "a second finger does not take the pad away";
  up(4, a);
  step();
  EXPECT_NEAR(joy(1).Vertical, -want_half, 1e-3f);
  up(2, b);
  step();
  EXPECT_EQ(joy(2).Coordinate(), rb::Vec2(0));
  EXPECT_NEAR(joy(1).Vertical, -want_half, 1e-3f) << "player 1 still drives";
  EXPECT_EQ(events("joystick_placed"), (std::vector<int>{1, 2}));
  EXPECT_EQ(events("joystick_home"), std::vector<int>{2});
  up(1, a);
  up(3, fire1);
  step();
}

// A resize while a finger holds the pad away: the pad stays under the
// finger and goes to the new home when it lifts.
TEST_F(FloatingTouchControlsTest, ALayoutChangeWhileHeldWaitsForTheFinger) {
  const rb::Vec2 at = in_zone(1);
  down(1, at);
  step();
  rb::Input::set_screen_density(96);
  step();
  EXPECT_NEAR(centre(1).x, at.x, 0.5f);
  EXPECT_NEAR(centre(1).y, at.y, 0.5f);
  move(1, at + rb::Vec2(free_radius(1) * 0.5f, 0));
  step();
  EXPECT_NEAR(joy(1).Horizontal, want_half, 1e-3f) << "the new size is measured at once";
  up(1, at);
  step();
  const rb::UiRect pad = joy(1).Background->screen_rect();
  EXPECT_NEAR(pad.width / 96 * 25.4f, 24, 0.1f);
  EXPECT_LT(pad.x, 60) << "home is the corner at the new size";
  EXPECT_LT(pad.y, 60);
}

// Off by default, and anything stored that is not 0 or 1 reads as off with
// one clear line; the stored value is left for the player to change.
TEST(FloatingJoystickSetting, AbsentZeroOrBadIsOffOneIsOn) {
  rb::Store::open_in_memory();
  rb::log::capture(true);
  EXPECT_FALSE(FloatingJoystick::setting_on());
  const struct {
    int stored;  // -99: a string
    bool on;
  } cases[] = {{0, false}, {1, true}, {7, false}, {-1, false}, {-99, false}};
  for (const auto& c : cases) {
    if (c.stored == -99)
      rb::Store::set_string(store_keys::kFloatingJoystick, "yes");
    else
      rb::Store::set_int(store_keys::kFloatingJoystick, c.stored);
    EXPECT_EQ(FloatingJoystick::setting_on(), c.on) << c.stored;
  }
  EXPECT_EQ(rb::Store::get_string(store_keys::kFloatingJoystick), "yes");
  const std::string log = rb::log::captured();
  rb::log::capture(false);
  EXPECT_NE(log.find("\"floating_joystick\" should be 0 or 1"), std::string::npos) << log;
  rb::Store::open_in_memory();
}

TEST_F(TouchControlsTest, WithTheSettingOffATouchBesideThePadDoesNothing) {
  const rb::Vec2 home = centre(1);
  down(1, {420, 420});
  step();
  move(1, {520, 420});
  step();
  EXPECT_EQ(joy(1).Coordinate(), rb::Vec2(0));
  EXPECT_EQ(centre(1), home);
  up(1, {520, 420});
  step();
}

TEST(DesktopStickTest, GamepadStickHasADeadZoneAndNeverReadsZeroOnAnAxis) {
  rb::Input::reset();
  DesktopStick stick = DesktopStick::wasd(0);
  const float tiny = DesktopStick::kTiny;
  const struct {
    bool connected;
    rb::Vec2 raw, want;
  } cases[] = {
      {true, {0.1f, 0.1f}, {0, 0}},           // inside the dead zone
      {true, {0, 0.8f}, {tiny, 0.8f}},
      {true, {-0.5f, 0}, {-0.5f, tiny}},
      {true, {1, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // corners come back to the circle
      {true, {NAN, 0.5f}, {0, 0}},            // a broken report drives nothing
      {false, {1, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    rb::GamepadState pad;
    pad.connected = c.connected;
    pad.left_stick = c.raw;
    rb::Input::set_gamepad(0, pad);
    const rb::Vec2 v = stick.value();
    EXPECT_NEAR(v.x, c.want.x, 1e-6f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.want.y, 1e-6f) << c.raw.x << "," << c.raw.y;
  }
  rb::Input::reset();
}

}  // namespace

// A notch or rounded corners: each corner's pad and fire button move in by
// the screen's safe-area insets on their side and the bottom, and back out
// when the insets go.
TEST_F(TouchControlsTest, EachCornerKeepsClearOfTheScreensSafeArea) {
  const auto fire_at = [this](int p) {
    const rb::Vec2 s = mc->of_player(p).fire_bt->get_component<rb::RectTransform>()->screen_position();
    return rb::Vec2(s.x, rb::Input::screen_size().y - s.y);
  };
  const rb::Vec2 pad1 = centre(1), pad2 = centre(2), fire1 = fire_at(1), fire2 = fire_at(2);
  rb::Input::set_safe_insets({60, 20, 90, 40});  // left, top, right, bottom
  step();
  EXPECT_NEAR(centre(1).x - pad1.x, 60, 0.5f);
  EXPECT_NEAR(pad2.x - centre(2).x, 90, 0.5f);
  EXPECT_NEAR(fire_at(1).x - fire1.x, 60, 0.5f);
  EXPECT_NEAR(fire2.x - fire_at(2).x, 90, 0.5f);
  for (int p : {1, 2}) {
    EXPECT_NEAR((p == 1 ? pad1 : pad2).y - centre(p).y, 40, 0.5f) << "player " << p << "'s pad rises";
    EXPECT_NEAR((p == 1 ? fire1 : fire2).y - fire_at(p).y, 40, 0.5f);
  }
  rb::Input::set_safe_insets(rb::Vec4(0));
  step();
  EXPECT_NEAR(glm::distance(centre(1), pad1), 0, 0.5f);
  EXPECT_NEAR(glm::distance(fire_at(2), fire2), 0, 0.5f);
}
