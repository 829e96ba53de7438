#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/EventLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"
#include "UiFixture.h"

using namespace rb;

namespace {

std::string focused_name() {
  Selectable* s = FocusNavigator::focused();
  return s ? s->game_object().name() : "";
}

std::vector<std::string> events_named(const char* event, const char* field) {
  std::vector<std::string> out;
  for (const auto& e : EventLog::captured())
    if (e["event"] == event) out.push_back(e[field].get<std::string>());
  return out;
}

}  // namespace

class Focus : public uitest::UiTest {
 protected:
  GameObject* canvas = nullptr;
  GameObject* page = nullptr;
  UiScreen* screen = nullptr;
  std::vector<std::string> pressed;

  void SetUp() override {
    UiTest::SetUp();
    EventLog::capture(true);
    canvas = &ui::make_canvas("Menu");
    page = &ui::make_stretched(canvas->transform(), "Page");
    screen = &page->add_component<UiScreen>();
  }
  void TearDown() override {
    EventLog::capture(false);
    UiTest::TearDown();
  }
  Button& button(const char* name, Vec2 corner, const char* label = "", GameObject* parent = nullptr) {
    Button& b = ui::make_button((parent ? parent : page)->transform(), name, {0, 0}, corner, {160, 80}, label);
    b.on_click.add_listener([this, n = std::string(name)] { pressed.push_back(n); });
    return b;
  }
  void tap(KeyCode k) {
    key(k, true);
    step();
    key(k, false);
    step();
  }
  void shift_tab() {
    key(KeyCode::LeftShift, true);
    tap(KeyCode::Tab);
    key(KeyCode::LeftShift, false);
    step();
  }
};

// A grid of two rows and a wide button below: arrows go to the nearest
// element that way and stay put at an edge; Tab walks rows top to bottom,
// left to right, and wraps; Shift+Tab walks back.
TEST_F(Focus, ArrowsAndTabWalkTheScreen) {
  // Created out of reading order on purpose.
  button("D", {400, 300});
  button("A", {200, 500});
  button("C", {200, 300});
  button("B", {400, 500});
  button("E", {300, 120});
  step();
  EXPECT_EQ(focused_name(), "A");  // the first in reading order
  EXPECT_FALSE(FocusNavigator::frame_visible());

  const struct {
    KeyCode key;
    const char* to;
  } moves[] = {{KeyCode::RightArrow, "B"}, {KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "D"},
               {KeyCode::DownArrow, "E"},  {KeyCode::DownArrow, "E"},  {KeyCode::UpArrow, "C"},
               {KeyCode::LeftArrow, "C"},  {KeyCode::UpArrow, "A"}};
  for (const auto& m : moves) {
    tap(m.key);
    EXPECT_EQ(focused_name(), m.to) << key_name(m.key);
  }
  EXPECT_TRUE(FocusNavigator::frame_visible());

  std::vector<std::string> cycle;
  for (int i = 0; i < 6; ++i) {
    tap(KeyCode::Tab);
    cycle.push_back(focused_name());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"B", "C", "D", "E", "A", "B"}));
  shift_tab();
  shift_tab();
  EXPECT_EQ(focused_name(), "E");
  // Each move was told once; standing still at an edge tells nothing.
  EXPECT_EQ(events_named("focus", "button").size(), 1u + 5 + 6 + 2);
  // A mouse press hides the frame; the focus stays where it was.
  down(-1, {5, 5});
  step();
  EXPECT_FALSE(FocusNavigator::frame_visible());
  EXPECT_EQ(focused_name(), "E");
}

// Return, Space and the pad's A press the focused button as a click does,
// with the event named by the label shown; Escape and B press the back button.
TEST_F(Focus, PressKeysAndBack) {
  button("PlayButton", {200, 500}, "PLAY");
  Button& back = button("Back", {200, 300});
  screen->back_button = &back;
  step();
  tap(KeyCode::Return);
  tap(KeyCode::Space);
  GamepadState pad;
  pad.connected = true;
  pad.buttons[0] = true;
  Input::set_gamepad(0, pad);
  step();
  step();  // held: one press only
  pad.buttons[0] = false;
  Input::set_gamepad(0, pad);
  step();
  EXPECT_EQ(pressed, (std::vector<std::string>{"PlayButton", "PlayButton", "PlayButton"}));
  EXPECT_EQ(events_named("button", "name"), (std::vector<std::string>{"PLAY", "PLAY", "PLAY"}));

  tap(KeyCode::Escape);
  pad.buttons[1] = true;
  Input::set_gamepad(0, pad);
  step();
  EXPECT_TRUE(FocusNavigator::back_used_this_frame());
  EXPECT_EQ(pressed.size(), 5u);
  EXPECT_EQ(pressed.back(), "Back");
  EXPECT_EQ(focused_name(), "PlayButton");  // going back does not move the focus
}

// A held stick or d-pad moves once, then repeats after a pause.
TEST_F(Focus, HeldDirectionRepeats) {
  for (int i = 0; i < 6; ++i) button(("B" + std::to_string(i)).c_str(), {100 + 180.0f * i, 400});
  step();
  GamepadState pad;
  pad.connected = true;
  pad.left_stick = {0.9f, 0.1f};
  Input::set_gamepad(1, pad);
  step();
  EXPECT_EQ(focused_name(), "B1");
  step_seconds(0.3);
  EXPECT_EQ(focused_name(), "B1");
  step_seconds(0.3);  // past the repeat delay, then every 0.12 s
  EXPECT_EQ(focused_name(), "B3");
  pad.left_stick = {0, 0};
  pad.buttons[13] = true;  // d-pad left
  Input::set_gamepad(1, pad);
  step();
  EXPECT_EQ(focused_name(), "B2");
}

// The screen that appeared last holds the focus; when it goes, the focus
// comes back to the screen below. Without any screen the keys press nothing,
// so a match's fire key never presses its buttons.
TEST_F(Focus, TopScreenOwnsTheFocus) {
  button("Main", {200, 500});
  GameObject& sub = ui::make_stretched(canvas->transform(), "Sub");
  auto& sub_screen = sub.add_component<UiScreen>();
  Button& second = button("Second", {600, 500}, "", &sub);
  button("First", {200, 300}, "", &sub);
  sub_screen.first_selected = &second;
  sub.set_active(false);
  step();
  EXPECT_EQ(focused_name(), "Main");
  sub.set_active(true);
  step();
  EXPECT_EQ(focused_name(), "Second");
  tap(KeyCode::LeftArrow);
  EXPECT_EQ(focused_name(), "First");  // "Main" belongs to the screen below
  sub.set_active(false);
  step();
  EXPECT_EQ(focused_name(), "Main");

  page->get_component<UiScreen>()->set_enabled(false);
  step();
  EXPECT_EQ(FocusNavigator::focused(), nullptr);
  tap(KeyCode::Space);
  tap(KeyCode::Return);
  EXPECT_TRUE(pressed.empty());
}

// Return opens a field for typing; Space then types instead of pressing,
// and Tab ends the edit and moves on.
TEST_F(Focus, FieldTakesTypingUntilTab) {
  InputField& field = ui::make_input_field(page->transform(), "Field", {0, 0}, {200, 500}, {200, 60}, "key");
  button("Save", {200, 300});
  step();
  EXPECT_EQ(focused_name(), "Field");
  tap(KeyCode::Space);
  EXPECT_FALSE(field.is_focused());
  tap(KeyCode::Return);
  ASSERT_TRUE(field.is_focused());
  type("f 2");
  key(KeyCode::Space, true);
  step();
  key(KeyCode::Space, false);
  step();
  EXPECT_EQ(field.text(), "f 2");
  EXPECT_TRUE(pressed.empty());
  tap(KeyCode::Tab);
  EXPECT_FALSE(field.is_focused());
  EXPECT_EQ(focused_name(), "Save");
}

// Once it has finished appearing, a screen names itself and gives each
// button's rectangle in window pixels (origin top-left), named by its label.
TEST_F(Focus, ScreenAnnouncesItsButtonsOnceAppeared) {
  screen->appear_seconds = 0.5f;
  screen->screen_name = "Main";
  button("Start", {200, 500}, "START");
  button("Quiet", {400, 500});
  page->set_active(false);
  step();
  page->set_active(true);
  step_seconds(0.4);
  EXPECT_TRUE(events_named("menu_screen", "name").empty());
  step_seconds(0.2);
  ASSERT_EQ(events_named("menu_screen", "name"), (std::vector<std::string>{"Main"}));
  nlohmann::json shown;
  for (const auto& e : EventLog::captured())
    if (e["event"] == "menu_screen") shown = e["buttons"];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["name"], "START");
  EXPECT_EQ(shown[1]["name"], "Quiet");
  // Anchored at the lower-left with the pivot there: 160 x 80 at (200, 500)
  // from the bottom of a 720-pixel window.
  EXPECT_EQ(shown[0]["x"], 200);
  EXPECT_EQ(shown[0]["y"], 720 - 500 - 80);
  EXPECT_EQ(shown[0]["w"], 160);
  EXPECT_EQ(shown[0]["h"], 80);
  step_seconds(1);
  EXPECT_EQ(events_named("menu_screen", "name").size(), 1u);
}

// Back on a page, the focus is where the player left it; a page that is
// still appearing takes the focus but no press.
TEST_F(Focus, ComingBackAndPressesWaitForThePage) {
  button("One", {200, 500});
  button("Two", {400, 500});
  GameObject& sub = ui::make_stretched(canvas->transform(), "Sub");
  auto& sub_screen = sub.add_component<UiScreen>();
  sub_screen.appear_seconds = 0.5f;
  Button& ok = button("Ok", {200, 300}, "", &sub);
  sub_screen.back_button = &ok;
  sub.set_active(false);
  step();
  tap(KeyCode::RightArrow);
  EXPECT_EQ(focused_name(), "Two");
  sub.set_active(true);
  step();
  EXPECT_EQ(focused_name(), "Ok");
  tap(KeyCode::Return);
  tap(KeyCode::Escape);
  EXPECT_TRUE(pressed.empty());
  step_seconds(0.5);
  tap(KeyCode::Return);
  EXPECT_EQ(pressed, std::vector<std::string>{"Ok"});
  sub.set_active(false);
  step();
  EXPECT_EQ(focused_name(), "Two");
}

// The focus leaves an element in the frame it can no longer take it, however
// that happens above it, and the element's look follows at once; undoing the
// change makes it interactable again straight away.
TEST_F(Focus, ChangesAboveAnElementTakeEffectAtOnce) {
  struct Case {
    const char* what;
    std::function<void(GameObject& row, GameObject& locked, Button& a)> change, undo;
    const char* focus_after;
    bool a_interactable_after;
  };
  const Case cases[] = {
      {"the row's group made non-interactable",
       [](GameObject& row, GameObject&, Button&) { row.get_component<CanvasGroup>()->interactable = false; },
       [](GameObject& row, GameObject&, Button&) { row.get_component<CanvasGroup>()->interactable = true; }, "C",
       false},
      {"the row's group faded out", [](GameObject& row, GameObject&, Button&) { row.get_component<CanvasGroup>()->alpha = 0; },
       nullptr, "C", true},
      {"a locked group added to the row",
       [](GameObject& row, GameObject&, Button&) { row.add_component<CanvasGroup>().interactable = false; },
       [](GameObject& row, GameObject&, Button&) { row.get_components<CanvasGroup>().back()->set_enabled(false); },
       "C", false},
      {"A moved under a locked panel",
       [](GameObject&, GameObject& locked, Button& a) { a.transform().set_parent(&locked.transform()); },
       [](GameObject& row, GameObject&, Button& a) { a.transform().set_parent(&row.transform()); }, "B", false},
  };
  for (const Case& c : cases) {
    GameObject& row = ui::make_stretched(page->transform(), "Row");
    row.add_component<CanvasGroup>();
    GameObject& locked = ui::make_stretched(page->transform(), "Locked");
    locked.add_component<CanvasGroup>().interactable = false;
    Button& a = button("A", {200, 500}, "", &row);
    button("B", {400, 500}, "", &row);
    button("C", {200, 300});
    step();
    ASSERT_EQ(focused_name(), "A") << c.what;
    ASSERT_TRUE(a.is_interactable()) << c.what;

    c.change(row, locked, a);
    EXPECT_EQ(a.is_interactable(), c.a_interactable_after) << c.what;
    EXPECT_EQ(a.state() == SelectionState::Disabled, !c.a_interactable_after) << c.what;
    step();
    EXPECT_EQ(focused_name(), c.focus_after) << c.what;
    if (c.undo) {
      c.undo(row, locked, a);
      EXPECT_TRUE(a.is_interactable()) << c.what;
    }
    destroy(row);
    destroy(locked);
    for (Transform* t : page->transform().children()) destroy(t->game_object());
    step();
  }
}
