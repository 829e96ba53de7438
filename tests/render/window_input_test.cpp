// Live input: SDL events through the window into the input facade.
#include <SDL.h>
#include <nlohmann/json.hpp>

#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/KeyMap.h"
#include "render/GlFixture.h"

using namespace rb;

namespace {

// Drives the window with synthetic input. The helpers fill in SDL events and put them on SDL's own
// queue, and nothing reaches Input until step() has run, so each test queues events, steps, then
// asserts. Several events queued before one step are seen together by the assertions after it.
class WindowInputTest : public rbtest::GlTest {
 protected:
  // SDL_PushEvent copies the event, so callers can change one field of theirs and push it again.
  // It returns 1 when queued, 0 when an event filter drops it and a negative value on error, so
  // only 1 passes. A failed ASSERT here leaves this helper alone; the calling test runs on.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Sets the key's name but leaves its scancode at zero, which is SDL_SCANCODE_UNKNOWN. Tests that
  // care about a key's place build the event themselves.
  static void key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    push(e);
  }
  // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
  static void finger(SDL_EventType type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
};

TEST_F(WindowInputTest, KeysGoDownStayHeldAndGoUp) {
  key(SDLK_a, true);
  step();
  EXPECT_TRUE(Input::get_key_down(KeyCode::A));
  EXPECT_TRUE(Input::get_key(KeyCode::A));
  key(SDLK_a, true, true);  // auto-repeat is not a new press
  step();
  // The down edge lasts for the step that saw the press; the held state stays until the release.
  EXPECT_FALSE(Input::get_key_down(KeyCode::A));
  EXPECT_TRUE(Input::get_key(KeyCode::A));
  key(SDLK_a, false);
  step();
  EXPECT_TRUE(Input::get_key_up(KeyCode::A));
  EXPECT_FALSE(Input::get_key(KeyCode::A));
}

TEST_F(WindowInputTest, KeyNamesFollowTheKeyboard) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_q, "Q"},           {SDLK_SPACE, "Space"},       {SDLK_0, "Alpha0"},      {SDLK_9, "Alpha9"},
      {SDLK_F1, "F1"},         {SDLK_F11, "F11"},           {SDLK_F15, "F15"},       {SDLK_RETURN, "Return"},
      {SDLK_ESCAPE, "Escape"}, {SDLK_UP, "UpArrow"},        {SDLK_LSHIFT, "LeftShift"},
      {SDLK_KP_5, "Keypad5"},  {SDLK_KP_0, "Keypad0"},      {SDLK_RCTRL, "RightControl"},
  };
  for (auto [sdl, name] : cases) EXPECT_EQ(key_name(key_from_sdl(sdl)), name) << name;
  // A key with no counterpart maps to None rather than to some neighbouring code.
  EXPECT_EQ(key_from_sdl(SDLK_VOLUMEUP), KeyCode::None);
}

// A key has a name (what the layout types) and a place (the US key there):
// fire keys and menus read the name, the drive keys the place.
TEST_F(WindowInputTest, KeysArriveByNameAndByPlace) {
  const std::pair<SDL_Scancode, KeyCode> places[] = {
      {SDL_SCANCODE_A, KeyCode::A},      {SDL_SCANCODE_Z, KeyCode::Z},        {SDL_SCANCODE_1, KeyCode::Alpha1},
      {SDL_SCANCODE_0, KeyCode::Alpha0}, {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
      {SDL_SCANCODE_SPACE, KeyCode::None}};
  // Space has a name but no place: its scancode gives None, so get_key_at cannot be used for it.
  for (auto [sc, k] : places) EXPECT_EQ(key_place_from_sdl(sc), k) << key_name(k);

  // AZERTY: the key where US keyboards have W types Z.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_z;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  push(e);
  step();
  EXPECT_TRUE(Input::get_key(KeyCode::Z));
  EXPECT_TRUE(Input::get_key_at(KeyCode::W));
  EXPECT_FALSE(Input::get_key(KeyCode::W));
  EXPECT_FALSE(Input::get_key_at(KeyCode::Z));
  // Only the type changes, so the release carries the same name and scancode as the press. It is
  // queued ahead of the next press, and one step handles both: Z ends up released while the place
  // W is held again.
  e.type = SDL_KEYUP;
  push(e);
  // A layout whose letter there has no key name still drives.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = 0x446;  // Cyrillic tse, where US keyboards have W
  push(e);
  step();
  EXPECT_FALSE(Input::get_key(KeyCode::Z));
  EXPECT_TRUE(Input::get_key_at(KeyCode::W));
  e.type = SDL_KEYUP;
  push(e);
  step();
  EXPECT_FALSE(Input::get_key_at(KeyCode::W));
}

TEST_F(WindowInputTest, MouseMovesTheAxesAndTheLeftButtonIsPointerAndMouse0) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 100;
  m.motion.y = 50;
  // The axes are a tenth of the relative motion: 20 pixels across gives 2.0, and 10 down gives
  // -1.0 after the sign flip.
  m.motion.xrel = 20;
  m.motion.yrel = 10;
  push(m);
  step();
  // Drawable and window sizes match here, so pixels are the event's.
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse Y"), -1.0f);  // screen down is axis down
  EXPECT_EQ(Input::mouse_position(), Vec2(100, 50));
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 100;
  b.button.y = 50;
  push(b);
  step();
  // No motion arrived in this step, so the axis is back at zero; it holds one step's movement, not
  // a running sum.
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 0.0f);
  EXPECT_TRUE(Input::get_key_down(KeyCode::Mouse0));
  ASSERT_EQ(Input::pointers().size(), 1u);
  // The mouse pointer has id -1, which keeps it apart from fingers, numbered from 0.
  EXPECT_EQ(Input::pointers()[0].id, -1);
  b.type = SDL_MOUSEBUTTONUP;
  push(b);
  step();
  EXPECT_TRUE(Input::pointers().empty());
}

TEST_F(WindowInputTest, EachFingerIsItsOwnPointerAndTouchesMakeNoMouseEvents) {
  finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f);
  SDL_Event fake{};  // what SDL would synthesise for a touch; must be ignored
  fake.type = SDL_MOUSEBUTTONDOWN;
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  push(fake);
  step();
  ASSERT_EQ(Input::pointers().size(), 2u);
  EXPECT_EQ(Input::touch_count(), 2);
  EXPECT_FALSE(Input::get_key(KeyCode::Mouse0));
  // SDL's finger ids, 1001 and 77, are replaced by small slot numbers in order of touching.
  EXPECT_EQ(Input::pointers()[0].id, 0);
  EXPECT_EQ(Input::pointers()[1].id, 1);
  EXPECT_EQ(Input::pointers()[0].position, Vec2(kWidth * 0.25f, kHeight * 0.5f));

  finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
  step();
  ASSERT_EQ(Input::pointers().size(), 1u);
  // The remaining finger moves to the front of the list but keeps id 1, so a pointer must be
  // followed by its id and not by its index.
  EXPECT_EQ(Input::pointers()[0].id, 1);
  EXPECT_EQ(Input::pointers()[0].position, Vec2(kWidth * 0.5f, kHeight * 0.25f));

  finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);  // the freed slot is reused
  finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // never went down: ignored
  step();
  ASSERT_EQ(Input::pointers().size(), 2u);
  // The new finger takes the free id 0 yet is listed second, after the finger that was already
  // down: the list is not sorted by id.
  EXPECT_EQ(Input::pointers()[1].id, 0);
  finger(SDL_FINGERUP, 5, 0.1f, 0.1f);
  finger(SDL_FINGERUP, 77, 0.1f, 0.1f);
  step();
}

TEST_F(WindowInputTest, GamepadsArePluggedInReadAndUnplugged) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no game-controller layer";
  // The test window is hidden and has no focus; SDL drops pad input then.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The virtual axis and button setters take an open joystick, so the test holds a handle of its
  // own besides the window's use of the pad.
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_NE(joy, nullptr);
  step();
  ASSERT_TRUE(Input::gamepad(0).connected);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTX, 1000);  // inside the dead zone
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  // Values set on a virtual joystick become visible only when SDL next updates its joysticks, so
  // frames must run before the pad is read.
  step();
  step();
  const GamepadState& pad = Input::gamepad(0);
  EXPECT_NEAR(pad.left_stick.x, 1, 1e-3f);
  EXPECT_NEAR(pad.left_stick.y, -1, 1e-3f);  // stick pulled down
  // Exactly zero, not merely small: 1000 of 32767 is about 0.03, and the dead zone removes it
  // altogether.
  EXPECT_EQ(pad.right_stick.x, 0);
  EXPECT_TRUE(pad.buttons[SDL_CONTROLLER_BUTTON_A]);
  EXPECT_TRUE(Input::get_key(KeyCode::JoystickButton0));
  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(index);
  step();
  EXPECT_FALSE(Input::gamepad(0).connected);
}

TEST_F(WindowInputTest, ResizingChangesTheFramebufferAndTheScreenSize) {
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 200, 120);
  const rbtest::Image img = frame();
  EXPECT_EQ(img.width, 200);
  EXPECT_EQ(img.height, 120);
  EXPECT_EQ(Input::screen_size(), Vec2(200, 120));
  // Back to the size that kWidth and kHeight describe, which also checks that the drawable follows
  // a second resize.
  SDL_SetWindowSize(w, kWidth, kHeight);
  step();
  EXPECT_EQ(window()->drawable_width(), kWidth);
}

// Minimised, the window draws and presents nothing; restored, it draws again.
TEST_F(WindowInputTest, AMinimisedWindowDrawsNothing) {
  rb::EventLog::capture(true);
  GameObject::create("Box").add_component<MeshRenderer>(Mesh::box(Vec3(1)), Material::make(Color::red()));
  GameObject& cam = GameObject::create("Main Camera");
  cam.set_tag("MainCamera");
  cam.transform().set_position({0, 0, -5});
  cam.add_component<Camera>();
  step();
  // Shows that the scene does draw, so the zero counts below come from minimising and not from an
  // empty view.
  ASSERT_GT(window()->backend().stats().draw_calls, 0);
  SDL_Event m{};
  // Only the event is sent; the window's state must follow from it.
  m.type = SDL_WINDOWEVENT;
  m.window.event = SDL_WINDOWEVENT_MINIMIZED;
  push(m);
  step();
  EXPECT_TRUE(window()->minimised());
  EXPECT_TRUE(Input::focus_lost()) << "a match pauses on it";
  EXPECT_EQ(window()->backend().stats().draw_calls, 0);
  // A second step with no new event: the minimised state lasts until the restore event.
  step();
  EXPECT_EQ(window()->backend().stats().draw_calls, 0);
  m.window.event = SDL_WINDOWEVENT_RESTORED;
  push(m);
  step();
  EXPECT_FALSE(window()->minimised());
  EXPECT_TRUE(Input::has_focus());
  EXPECT_GT(window()->backend().stats().draw_calls, 0);
  int changes = 0;
  for (const auto& line : rb::EventLog::captured())
    if (line["event"] == "window") ++changes;
  EXPECT_EQ(changes, 2) << "minimised, then restored";
  rb::EventLog::capture(false);
}

TEST_F(WindowInputTest, ClosingTheWindowQuitsAndLosingFocusReleasesKeys) {
  key(SDLK_SPACE, true);
  step();
  ASSERT_TRUE(Input::get_key(KeyCode::Space));
  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(f);
  step();
  EXPECT_FALSE(Input::get_key(KeyCode::Space));
  // No SDL_KEYUP was sent for Space. Losing focus releases it and gives the usual up edge, so code
  // waiting for a release still sees one.
  EXPECT_TRUE(Input::get_key_up(KeyCode::Space));
  SDL_Event q{};
  q.type = SDL_QUIT;
  push(q);
  step();
  EXPECT_TRUE(Application::quit_requested());
}

}  // namespace

namespace {

// The display's density reaches the input when the window moves to another
// display; REBOUND_DPI stands in for it, and a value that is no density is
// ignored.
TEST_F(WindowInputTest, DisplayDensityIsReadAgainWhenTheWindowChangesDisplay) {
  auto moved = [] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_DISPLAY_CHANGED;
    push(e);
  };
  ::unsetenv("REBOUND_DPI");
  moved();
  step();
  // The density without the override, which may be 0. It is the value each bad override below must
  // fall back to.
  const float reported = Input::screen_density();
  EXPECT_GE(reported, 0);
  ::setenv("REBOUND_DPI", "200", 1);
  moved();
  step();
  EXPECT_FLOAT_EQ(Input::screen_density(), 200);
  // Words, a negative number, not-a-number, zero, and a number with text after it: the whole
  // string has to be a positive number.
  for (const char* bad : {"lots", "-3", "nan", "0", "96dpi"}) {
    ::setenv("REBOUND_DPI", bad, 1);
    moved();
    step();
    EXPECT_FLOAT_EQ(Input::screen_density(), reported) << bad;
  }
  ::unsetenv("REBOUND_DPI");
}

}  // namespace

// F11 switches full screen, unless a player fires with it in a match.
TEST_F(WindowInputTest, F11SwitchesFullScreenUnlessAPlayerFiresWithIt) {
  const bool was = window()->fullscreen();
  Input::claim_key(KeyCode::F11, true);
  key(SDLK_F11, true);
  key(SDLK_F11, false);
  step();
  EXPECT_EQ(window()->fullscreen(), was) << "a fire key on F11 leaves the window as it is";
  // Press and release share one step, so either edge counts as having reached the game.
  EXPECT_TRUE(Input::get_key_up(KeyCode::F11) || Input::get_key_down(KeyCode::F11)) << "and still reaches the game";
  Input::claim_key(KeyCode::F11, false);
  key(SDLK_F11, true);
  key(SDLK_F11, false);
  step();
  EXPECT_NE(window()->fullscreen(), was);
  // Puts the window back in the mode it started in.
  if (window()->fullscreen() != was) window()->toggle_fullscreen();
}
