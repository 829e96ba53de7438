// Remapped drive keys: saved from the settings fields, read back by the
// player's stick by their place on the keyboard, and refused (with the
// reason shown and the stored key kept) when another player, another
// direction or a fire key already has them.
#include <gtest/gtest.h>

#include <string>

#include "common/GameNames.h"
#include "controls/DesktopStick.h"
#include "controls/DriveKeys.h"
#include "menus/DriveKeysPanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

namespace {

using rb::KeyCode;

// Drives a settings panel with eight input fields as a player would, then checks the result in the
// store, in the answer text and in the sticks. SetUp builds the panel on an in-memory store. Tests
// put text in a field, call Save, and build a DesktopStick from what was stored; the last test
// skips the panel and writes to the store itself. Players count from 1, but the fields and
// store_keys::kDriveKeys are indexed by player - 1, then direction.
class DriveKeys : public rbtest::EngineTest {
 protected:
  DriveKeysPanel* panel = nullptr;
  rb::Text* answer = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    rb::Store::open_in_memory();
    rb::Input::reset();
    auto& canvas = rb::ui::make_canvas("Menu");
    auto& page = rb::ui::make_stretched(canvas.transform(), "More Settings");
    panel = &page.add_component<DriveKeysPanel>();
    for (int p = 0; p < 2; ++p)
      for (int d = 0; d < 4; ++d)
        panel->fields[p][d] = &rb::ui::make_input_field(page.transform(), "Drive" + std::to_string(p * 4 + d),
                                                        {0.5f, 0.5f}, {0, 0}, {100, 50}, "");
    answer = &rb::ui::make_text(page.transform(), "Answer", {0.5f, 0.5f}, {0, -100}, {900, 60}, "");
    panel->message = answer;
    // The fields and the message are wired before this step, and the first test expects the
    // placeholder to read W with no Save called.
    step();
  }
  void TearDown() override {
    // Input is shared by all tests, and the first one ends with D still held, so it must be
    // cleared here.
    rb::Input::reset();
    EngineTest::TearDown();
  }
  // Only fills the field; nothing is checked or stored until Save.
  void type(int player, drive_keys::Direction d, const std::string& text) {
    panel->fields[player - 1][d]->set_text(text);
  }
  // The placeholder shows the key in force, while the field's own text is what waits to be saved.
  std::string hint(int player, drive_keys::Direction d) { return panel->fields[player - 1][d]->placeholder->text; }
};

TEST_F(DriveKeys, ASavedKeyDrivesByItsPlaceAndTheOldOneNoLonger) {
  EXPECT_EQ(hint(1, drive_keys::kUp), "W");
  type(1, drive_keys::kUp, "i");  // any case
  type(2, drive_keys::kLeft, "keypad4");
  panel->Save();
  EXPECT_EQ(rb::Store::get_string(store_keys::kDriveKeys[0][drive_keys::kUp]), "I");
  EXPECT_EQ(rb::Store::get_string(store_keys::kDriveKeys[1][drive_keys::kLeft]), "Keypad4");
  EXPECT_EQ(answer->text, "Drive keys saved");
  EXPECT_EQ(hint(1, drive_keys::kUp), "I");
  EXPECT_TRUE(panel->fields[0][drive_keys::kUp]->text().empty());

  // The sticks are made after Save so that they pick up the new keys.
  const DesktopStick p1 = DesktopStick::stored(1, -1), p2 = DesktopStick::stored(2, -1);
  // The key at I's place drives player 1 up, whatever the layout types there.
  rb::Input::key_event(KeyCode::O, KeyCode::I, true);
  EXPECT_GT(p1.value().y, 0.5f);
  // The release names the same pair as the press; with I's place still held, the exact zero
  // expected for W below would fail.
  rb::Input::key_event(KeyCode::O, KeyCode::I, false);
  rb::Input::key_event(KeyCode::W, true);
  EXPECT_EQ(p1.value(), rb::Vec2(0)) << "W no longer drives";
  rb::Input::key_event(KeyCode::W, false);
  rb::Input::key_event(KeyCode::Keypad4, true);
  EXPECT_LT(p2.value().x, -0.5f);
  rb::Input::key_event(KeyCode::Keypad4, false);
  // The other keys are untouched.
  rb::Input::key_event(KeyCode::D, true);
  EXPECT_GT(p1.value().x, 0.5f);
}

TEST_F(DriveKeys, TakenKeysAreRefusedWithTheReasonAndTheStoredKeyStays) {
  // Only player 2's fire key is stored, so the "q" case relies on player 1's default.
  rb::Store::set_string(store_keys::kFire2, "M");
  // Each case is refused and stores nothing, so the next one meets the same keys: "A" for player 2
  // down clashes with player 1's default left.
  const struct {
    int player;
    drive_keys::Direction dir;
    const char* typed;
    const char* said;  // part of the answer
  } cases[] = {
      {1, drive_keys::kUp, "UpArrow", "already drives player 2 up"},
      {2, drive_keys::kDown, "A", "already drives player 1 left"},
      {1, drive_keys::kLeft, "D", "already drives player 1 right"},
      {1, drive_keys::kRight, "q", "player 1's fire key"},
      {2, drive_keys::kRight, "m", "player 2's fire key"},
      {2, drive_keys::kUp, "Escape", "pauses"},
      {1, drive_keys::kDown, "Mouse0", "not a keyboard key"},
      {1, drive_keys::kDown, "Banana", "\"Banana\" is not a key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.player, c.dir, c.typed);
    panel->Save();
    EXPECT_NE(answer->text.find(c.said), std::string::npos) << answer->text;
    // No drive key was stored beforehand, so keeping the old one means the entry stays absent.
    EXPECT_FALSE(rb::Store::has_key(store_keys::kDriveKeys[c.player - 1][c.dir]));
    EXPECT_EQ(DesktopStick::stored(c.player, -1).up, drive_keys::defaults(c.player)[0]);
  }
  // Two fields given the same new key at once: the first gets it.
  type(1, drive_keys::kUp, "K");
  type(2, drive_keys::kUp, "K");
  panel->Save();
  EXPECT_EQ(rb::Store::get_string(store_keys::kDriveKeys[0][drive_keys::kUp]), "K");
  // Player 1's K is accepted first and then counts as taken, so player 2 gets no entry and stays
  // on the default UpArrow.
  EXPECT_FALSE(rb::Store::has_key(store_keys::kDriveKeys[1][drive_keys::kUp]));
  EXPECT_NE(answer->text.find("K already drives player 1 up: player 2 keeps UpArrow"), std::string::npos)
      << answer->text;
}

TEST_F(DriveKeys, ADamagedStoredKeyDrivesWithTheDefaultAndIsKept) {
  // Written straight to the store, since Save refuses names that are not keys.
  rb::Store::set_string(store_keys::kDriveKeys[1][drive_keys::kRight], "NoSuchKey");
  EXPECT_EQ(drive_keys::stored(2)[drive_keys::kRight], KeyCode::RightArrow);
  // Reading falls back to RightArrow without rewriting the entry.
  EXPECT_EQ(rb::Store::get_string(store_keys::kDriveKeys[1][drive_keys::kRight]), "NoSuchKey");
}

}  // namespace
