// The drive keys go by their place on the keyboard, so W A S D stay under
// the left hand whatever the layout types there.
#include <gtest/gtest.h>

#include "controls/DesktopStick.h"
#include "platform/input/Input.h"

using rb::KeyCode;

TEST(DesktopStick, DrivesByThePlaceOfTheKeyNotTheLetterItTypes) {
  const auto stick = DesktopStick::wasd(-1);
  const struct {
    const char* what;
    KeyCode name, place;
    bool drives_up;
  } cases[] = {
      {"US: W at W", KeyCode::W, KeyCode::W, true},
      {"AZERTY: the key at W types Z", KeyCode::Z, KeyCode::W, true},
      {"AZERTY: W is where US has Z", KeyCode::W, KeyCode::Z, false},
      {"a layout whose letter there has no key name", KeyCode::None, KeyCode::W, true},
  };
  for (const auto& c : cases) {
    rb::Input::reset();
    rb::Input::key_event(c.name, c.place, true);
    EXPECT_EQ(stick.value().y > 0.5f, c.drives_up) << c.what;
    // What the key types is still that name, for fire keys and typing.
    if (c.name != KeyCode::None) {
      EXPECT_TRUE(rb::Input::get_key(c.name)) << c.what;
    }
    rb::Input::key_event(c.name, c.place, false);
    EXPECT_EQ(stick.value(), rb::Vec2(0)) << c.what;
  }
  rb::Input::reset();
}

TEST(DesktopStick, LosingTheFocusLetsGoOfKeysByPlaceToo) {
  rb::Input::reset();
  rb::Input::key_event(KeyCode::Q, KeyCode::A, true);  // AZERTY: Q types where US has A
  ASSERT_TRUE(rb::Input::get_key_at(KeyCode::A));
  rb::Input::set_focus(false);
  EXPECT_FALSE(rb::Input::get_key_at(KeyCode::A));
  EXPECT_FALSE(rb::Input::get_key(KeyCode::Q));
  EXPECT_EQ(DesktopStick::wasd(-1).value(), rb::Vec2(0));
  rb::Input::reset();
}
