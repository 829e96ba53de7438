/*
 * Tests key and gamepad button names, the parser for input scripts, and the playback of a script
 * through Input. parse_input_script() turns lines of time, action and arguments into events, or
 * into an error that names the line. ScriptedInput, added to the engine as a service, feeds those
 * events to Input as frames run. The playback tests mostly record what Input reports after each
 * step as a short string, so seen[i] describes frame i + 1.
 */
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace rb;

TEST(KeyNames, ExactCaseSensitiveLookup) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {{"Space", true},  {"space", false}, {"Q", true},          {"q", false},
                        {"Alpha0", true}, {"F15", true},    {"LeftShift", true},  {"UpArrow", true},
                        {"", false},      {"None", false},  {"Escape ", false},   {"Return", true}};
  for (const Case& c : cases) EXPECT_EQ(key_from_name(c.name).has_value(), c.found) << c.name;
  // A key added to the enum without a name, or with a name already taken, fails this round trip.
  // Value 0 is left out.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto k = static_cast<KeyCode>(i);
    EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
  }
}

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // An empty error means the script is accepted. Limits are inclusive: 1000000 s, positions of
  // -100000 and 100000, and pointer ids -1 and 9 all pass. Times may repeat from line to line but
  // not decrease.
  const Case cases[] = {
      {"0.5 down Space\n", ""},
      {"# comment\n\n0 tap Q  # trailing\n1 pointer_down 0 10 20\n2 stick 1 -1 0.5\n3 quit\n", ""},
      {"1 focus_lost\n2 focus_gained\n", ""},
      {"1 focus_lost now\n", "line 1: unexpected \"now\" at the end"},
      {"0.5 down space\n", "line 1: unknown key name \"space\""},
      {"0 down Q\nx up Q\n", "line 2: \"x\" is not a time in seconds"},
      {"1 down Q\n0.5 up Q\n", "line 2: times must not go backwards"},
      {"0 jump\n", "line 1: unknown action \"jump\""},
      {"0 pointer_down 0 10\n", "line 1: expected: pointer id, x and y"},
      {"0 stick 2 0 0\n", "line 1: gamepad index must be 0 or 1"},
      {"0 stick 0 3 0\n", "line 1: stick values must be within [-1, 1]"},
      {"0 down Q extra\n", "line 1: unexpected \"extra\" at the end"},
      {"-1 down Q\n", "line 1: \"-1\" is not a time in seconds"},
      {"nan down Q\n", "line 1: \"nan\" is not a time in seconds"},
      {"0 button 1 LeftShoulder down\n0.1 button 1 LeftShoulder up\n", ""},
      {"0 button 0 a down\n", "line 1: unknown gamepad button \"a\""},
      {"0 button 2 A down\n", "line 1: gamepad index must be 0 or 1"},
      {"0 button 0 A\n", "line 1: expected: gamepad index, button name and down or up"},
      {"0 button 0 A held\n", "line 1: a button goes \"down\" or \"up\", not \"held\""},
      // Numbers out of range are refused, never cast into something else.
      {"0 pointer_down 1e300 5 5\n", "line 1: pointer id must be -1 (the mouse) or a finger from 0 to 9"},
      {"0 tap Q\n0 pointer_up 10 5 5\n", "line 2: pointer id must be -1 (the mouse) or a finger from 0 to 9"},
      {"0 pointer_down 0.5 5 5\n", "line 1: pointer id must be -1 (the mouse) or a finger from 0 to 9"},
      {"0 pointer_move 0 1e300 5\n", "line 1: pointer positions must be within -100000 to 100000 pixels"},
      {"0 pointer_move 0 5 -1e39\n", "line 1: pointer positions must be within -100000 to 100000 pixels"},
      {"0 stick 1e300 0 0\n", "line 1: gamepad index must be 0 or 1"},
      {"0 button -1e300 A down\n", "line 1: gamepad index must be 0 or 1"},
      {"0 stick 0 0 -1e300\n", "line 1: stick values must be within [-1, 1]"},
      {"1e300 quit\n", "line 1: times must be at most 1000000 seconds"},
      {"1000000 quit\n", ""},
      {"0 pointer_down 9 -100000 100000\n0 pointer_up -1 0 0\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_input_script(c.text).error, c.error) << c.text;
}

class ScriptedInputTest : public rbtest::EngineTest {
 protected:
  void TearDown() override {
    // The engine holds only a plain pointer, so the service must be taken out before svc_ is
    // destroyed with the fixture. svc_ is null if play() was not called or its script was refused.
    if (svc_) Engine::remove_service(svc_.get());
    // Input is shared by the whole program, so held keys and pointers would otherwise carry over
    // into the next test.
    Input::reset();
    EngineTest::TearDown();
  }
  // Call it once per test, before the first step: a second call would destroy a service the engine
  // still points to. A refused script fails the test and ends only this function, leaving svc_
  // empty.
  void play(const char* text) {
    auto parsed = parse_input_script(text);
    ASSERT_EQ(parsed.error, "");
    svc_ = std::make_unique<ScriptedInput>(parsed.events);
    // Lower numbers are walked first, so -100 puts the script ahead of services added with higher
    // ones.
    Engine::add_service(svc_.get(), -100);
  }
  std::unique_ptr<ScriptedInput> svc_;
};

TEST_F(ScriptedInputTest, KeysGoDownHoldAndGoUpAtTheirTimes) {
  // The release of W and the tap of Space share a time, to show that two events can land in one
  // frame.
  play("0.05 down W\n0.1 up W\n0.1 tap Space\n");
  std::vector<std::string> seen;
  for (int f = 0; f < 10; ++f) {
    step();
    std::string s;
    if (Input::get_key_down(KeyCode::W)) s += "Wdown ";
    if (Input::get_key(KeyCode::W)) s += "W ";
    if (Input::get_key_up(KeyCode::W)) s += "Wup ";
    if (Input::get_key_down(KeyCode::Space)) s += "Sdown ";
    if (Input::get_key_up(KeyCode::Space)) s += "Sup ";
    seen.push_back(s);
  }
  // Frame 3 is at 0.05 s, frame 6 at 0.1 s.
  EXPECT_EQ(seen[2], "Wdown W ");
  // The down edge lasts one frame; after it only the held state remains.
  EXPECT_EQ(seen[3], "W ");
  // In the release frame the key already counts as not held. The tap goes down here and comes up
  // by itself one frame later.
  EXPECT_EQ(seen[5], "Wup Sdown ");
  EXPECT_EQ(seen[6], "Sup ");
}

TEST_F(ScriptedInputTest, GamepadButtonsHoldUntilReleasedAndFaceButtonsActAsKeys) {
  play("0.05 button 1 A down\n0.05 button 1 RightShoulder down\n0.1 button 1 A up\n");
  std::vector<std::string> seen;
  for (int f = 0; f < 8; ++f) {
    step();
    // Taken again after each step, so the string describes the frame just run.
    const GamepadState& pad = Input::gamepad(1);
    std::string s;
    if (pad.buttons[static_cast<size_t>(GamepadButton::A)]) s += "A ";
    if (pad.buttons[static_cast<size_t>(GamepadButton::RightShoulder)]) s += "RS ";
    if (Input::get_key_down(KeyCode::JoystickButton0)) s += "J0down ";
    if (Input::get_key_up(KeyCode::JoystickButton0)) s += "J0up ";
    seen.push_back(s);
  }
  EXPECT_EQ(seen[1], "");
  // Button A also presses JoystickButton0, whose edge shows for one frame while the pad button
  // itself stays held.
  EXPECT_EQ(seen[2], "A RS J0down ");
  EXPECT_EQ(seen[3], "A RS ");
  EXPECT_EQ(seen[5], "RS J0up ");
  // RightShoulder has no release in the script, so it is still down at the end.
  EXPECT_EQ(seen[7], "RS ");
  // Script events for a pad mark it as connected; pad 0 got none.
  EXPECT_TRUE(Input::gamepad(1).connected);
  EXPECT_FALSE(Input::gamepad(0).connected);
}

TEST(GamepadButtons, NamesRoundTripAndFollowTheStateOrder) {
  // Starts at 0, unlike the key loop, because the first button is a real one with a name.
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
    const auto b = static_cast<GamepadButton>(i);
    EXPECT_EQ(gamepad_button_from_name(gamepad_button_name(b)), b);
  }
  EXPECT_EQ(static_cast<int>(GamepadButton::RightShoulder), 10);  // the fire button's index
  // The state array is indexed by the enum value, so a new button must still fit into it.
  EXPECT_LE(static_cast<size_t>(GamepadButton::Count), GamepadState{}.buttons.size());
  EXPECT_FALSE(gamepad_button_from_name("leftshoulder"));
}

TEST_F(ScriptedInputTest, PointersAreTrackedPerFinger) {
  play("0 pointer_down 0 10 10\n0 pointer_down 1 500 10\n0.02 pointer_up 0 12 10\n");
  step();
  EXPECT_EQ(Input::touch_count(), 2);
  EXPECT_EQ(Input::pointer_events().size(), 2u);
  // The lift at 0.02 s falls between frame 1 (0.017 s) and frame 2 (0.033 s), so by frame 3 the
  // finger is gone.
  step(2);
  EXPECT_EQ(Input::touch_count(), 1);
  // The remaining finger is now first in the list: a position there is not a pointer id, so look
  // fingers up by id.
  EXPECT_EQ(Input::pointers()[0].id, 1);
}

TEST_F(ScriptedInputTest, LosingTheFocusLetsGoOfKeysAndIsSeenForOneFrame) {
  // The script never releases W, so only the loss of focus can let it go.
  play("0 down W\n0.05 focus_lost\n0.1 focus_gained\n");
  std::vector<std::string> seen;
  for (int f = 0; f < 8; ++f) {
    step();
    std::string s;
    if (Input::get_key(KeyCode::W)) s += "W ";
    if (Input::focus_lost()) s += "lost ";
    if (!Input::has_focus()) s += "away ";
    seen.push_back(s);
  }
  EXPECT_EQ(seen[1], "W ");
  // Frame 3 is at 0.05 s, frame 6 at 0.1 s.
  EXPECT_EQ(seen[2], "lost away ") << "the held key is let go with the focus";
  EXPECT_EQ(seen[3], "away ");
  // Getting the focus back does not press W again; a held key needs a new down event.
  EXPECT_EQ(seen[5], "");
}
