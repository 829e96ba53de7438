// The JOIN page with a gamepad alone: the d-pad walks the keypad (the
// letter picker), A types the key under the focus and B goes back to
// ONLINE; and a code typed on the keyboard sends the focus to JOIN, so
// Return joins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/GameNames.h"
#include "content/Registry.h"
#include "menus/OnlineJoinPanel.h"
#include "menus/menu_anim_controller.h"
#include "online/OnlineLobby.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/input/GamepadButton.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace {

using nlohmann::json;

// Remembers what it was asked; no network.
class AskedLobby : public online::Lobby {
 public:
  // Empty until join() is called with a code, so a test can tell "nothing sent" from "sent", and
  // phase() is worked out from it.
  std::string joined;
  void host(const std::string&) override {}
  void join(const std::string&, const std::string& code) override { joined = code; }
  void leave() override {}
  // Idle until a code has been handed over, then Asking for good: leave() does not clear the code.
  Phase phase() const override { return joined.empty() ? Phase::Idle : Phase::Asking; }
  bool hosting() const override { return false; }
  std::string server() const override { return {}; }
  bool take_unshown() override { return false; }
  std::string code() const override { return {}; }
  online::Refusal refusal() const override { return online::Refusal::None; }
  std::string refusal_text() const override { return {}; }
};

// Starts each test on the JOIN page, reached through the real menu scene, and drives it with
// gamepad states or keys. Results are read from the captured event log and from the panel itself.
class OnlinePages : public uitest::UiTest {
 protected:
  // Index of the first captured log line not yet searched, so each wait needs a newer announcement
  // than the last one matched.
  size_t since_ = 0;

  void SetUp() override {
    UiTest::SetUp();
    rb::EventLog::capture(true);
    content::register_templates();
    content::register_arena_scenes();
    rb::SceneManager::register_scene(scene_names::kTwoPlayer, [](rb::Scene&) {});
    content::register_menu_scene();
    rb::SceneManager::load_now(content::kStartupScene);
    ASSERT_TRUE(wait_for_page("Main"));
    auto* flow = rb::GameObject::find("Menu Flow")->get_component<menu_anim_controller>();
    rb::GameObject* page = nullptr;
    for (rb::Transform* t : rb::GameObject::find("Menu")->transform().children())
      if (t->game_object().name() == "Online Join") page = &t->game_object();
    ASSERT_TRUE(page);
    // Despite its name, this call brings the page up: the next wait needs its announcement.
    flow->menu_close(page);
    ASSERT_TRUE(wait_for_page("Online Join"));
    join = page->get_component<OnlineJoinPanel>();
  }
  void TearDown() override {
    // The lobby and the gamepad state are global, so both are put back before the next test
    // starts.
    online::Lobby::install(nullptr);
    rb::Input::set_gamepad(0, {});
    rb::EventLog::capture(false);
    UiTest::TearDown();
  }
  // Searches the log before stepping, so a page already announced costs no frame; gives up after
  // 240 frames.
  bool wait_for_page(const std::string& name) {
    for (int frame = 0; frame < 240; ++frame) {
      const auto lines = rb::EventLog::captured();
      for (size_t i = since_; i < lines.size(); ++i)
        if (lines[i]["event"] == "menu_screen" && lines[i]["name"] == name) {
          since_ = i + 1;
          return true;
        }
      step();
    }
    return false;
  }
  // One full press over three frames: connected with nothing held, button down, button up. The
  // first frame makes the second a fresh press, even when the same button is sent twice running.
  void pad(rb::GamepadButton b) {
    rb::GamepadState s;
    s.connected = true;
    rb::Input::set_gamepad(0, s);
    step();
    s.buttons[static_cast<size_t>(b)] = true;
    rb::Input::set_gamepad(0, s);
    step();
    s.buttons[static_cast<size_t>(b)] = false;
    rb::Input::set_gamepad(0, s);
    step();
  }
  // The log is read from its start and the last focus event wins; empty if there was none.
  std::string focused() {
    std::string last;
    for (const auto& e : rb::EventLog::captured())
      if (e["event"] == "focus") last = e["button"];
    return last;
  }
  OnlineJoinPanel* join = nullptr;
};

TEST_F(OnlinePages, TheGamepadPicksLettersOnTheKeypad) {
  // From JOIN up into the keypad's bottom row, then along it.
  pad(rb::GamepadButton::DPadUp);
  const std::string first = focused();
  // A one-character name tells a letter key from JOIN or DEL.
  ASSERT_EQ(first.size(), 1u) << "the focus went to " << first;
  pad(rb::GamepadButton::A);
  pad(rb::GamepadButton::DPadRight);
  const std::string second = focused();
  ASSERT_EQ(second.size(), 1u) << second;
  EXPECT_NE(second, first);
  pad(rb::GamepadButton::A);
  // No move in between, so the same key types twice.
  pad(rb::GamepadButton::A);
  EXPECT_EQ(join->typed().code(), first + second + second);
  // Up to the top row's end and DEL.
  for (int i = 0; i < 6; ++i) pad(rb::GamepadButton::DPadUp);
  for (int i = 0; i < 9; ++i) pad(rb::GamepadButton::DPadRight);
  EXPECT_EQ(focused(), "DEL");
  pad(rb::GamepadButton::A);
  // DEL takes one character off the end: three become two.
  EXPECT_EQ(join->typed().code(), first + second);
  pad(rb::GamepadButton::B);
  EXPECT_TRUE(wait_for_page("Online"));
}

TEST_F(OnlinePages, ACodeTypedSendsTheFocusToJoin) {
  type("ab7k-");
  step();
  type("q2zx");
  step();
  key(rb::KeyCode::Backspace, true);
  step();
  key(rb::KeyCode::Backspace, false);
  step();
  // Letters are stored in capitals and the dash is dropped; Backspace took the final X, leaving
  // seven characters.
  EXPECT_EQ(join->typed().code(), "AB7KQ2Z");
  EXPECT_EQ(focused(), "JOIN");
  AskedLobby lobby;
  online::Lobby::install(&lobby);
  auto enter = [this] {
    key(rb::KeyCode::Return, true);
    step();
    key(rb::KeyCode::Return, false);
    step();
  };
  // A code one short: asked for the whole code, nothing sent.
  enter();
  EXPECT_EQ(join->status->text, "A code has eight letters and digits.");
  EXPECT_EQ(lobby.joined, "");
  // The eighth character completes the code, so the same Return now sends it.
  type("x");
  step();
  enter();
  EXPECT_EQ(lobby.joined, "AB7KQ2ZX");
  // The lobby gets the bare code, while the status line shows it in two groups of four.
  EXPECT_EQ(join->status->text, "Joining AB7K-Q2ZX...");
}

}  // namespace
