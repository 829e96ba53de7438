// The main menu scene end to end: every page reached and walked with keys
// alone, and the pointer clicking where the pages say their buttons are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/GameNames.h"
#include "content/Registry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace {

using nlohmann::json;

class MenuScene : public uitest::UiTest {
 protected:
  int duels = 0, singles = 0;

  void SetUp() override {
    UiTest::SetUp();
    rb::EventLog::capture(true);
    content::register_templates();
    content::register_arena_scenes();
    rb::SceneManager::register_scene(scene_names::kTwoPlayer, [this](rb::Scene&) { ++duels; });
    rb::SceneManager::register_scene(scene_names::kOnePlayer, [this](rb::Scene&) { ++singles; });
    content::register_menu_scene();
    rb::SceneManager::load_now(content::kStartupScene);
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    UiTest::TearDown();
  }

  // Steps until the page `name` has announced itself (after `since` lines).
  json wait_for_page(const std::string& name, size_t& since) {
    for (int frame = 0; frame < 240; ++frame) {
      const auto lines = rb::EventLog::captured();
      for (size_t i = since; i < lines.size(); ++i)
        if (lines[i]["event"] == "menu_screen" && lines[i]["name"] == name) {
          since = i + 1;
          return lines[i]["buttons"];
        }
      step();
    }
    ADD_FAILURE() << "page " << name << " never appeared";
    return json::array();
  }
  void tap(rb::KeyCode k) {
    key(k, true);
    step();
    key(k, false);
    step();
  }
  std::string focused() {
    std::string last;
    for (const auto& e : rb::EventLog::captured())
      if (e["event"] == "focus") last = e["button"];
    return last;
  }
  static std::set<std::string> names(const json& buttons) {
    std::set<std::string> out;
    for (const auto& b : buttons) out.insert(b["name"].get<std::string>());
    return out;
  }
  // Tab around the page once: every announced button gets the focus.
  void tab_round(const json& buttons) {
    std::set<std::string> seen{focused()};
    for (size_t i = 0; i < buttons.size(); ++i) {
      tap(rb::KeyCode::Tab);
      seen.insert(focused());
    }
    EXPECT_EQ(seen, names(buttons));
  }
  void focus_on(const std::string& name, size_t tries = 12) {
    for (size_t i = 0; i < tries && focused() != name; ++i) tap(rb::KeyCode::Tab);
    ASSERT_EQ(focused(), name);
  }
  void click(const json& buttons, const std::string& name) {
    for (const auto& b : buttons)
      if (b["name"] == name) {
        const rb::Vec2 at(b["x"].get<float>() + b["w"].get<float>() / 2, b["y"].get<float>() + b["h"].get<float>() / 2);
        down(-1, at);
        step();
        up(-1, at);
        step();
        return;
      }
    ADD_FAILURE() << "no button " << name;
  }
  // The buttons the latest announcement of page `name` listed.
  json wait_for_page_buttons_of(const std::string& name) {
    json out = json::array();
    for (const auto& e : rb::EventLog::captured())
      if (e["event"] == "menu_screen" && e["name"] == name) out = e["buttons"];
    return out;
  }
  void click_at(rb::Vec2 at) {
    down(-1, at);
    step();
    up(-1, at);
    step();
  }
  void wait_for_scene(const char* scene) {
    for (int i = 0; i < 120 && rb::SceneManager::active_scene_name() != scene; ++i) step();
    EXPECT_EQ(rb::SceneManager::active_scene_name(), scene);
  }
};

// Every page opens from the main panel with the arrows and Return, its
// buttons all take the focus in one round of Tab, and Escape goes back.
TEST_F(MenuScene, KeysReachAndWalkEveryPage) {
  size_t since = 0;
  const json main = wait_for_page("Main", since);
  EXPECT_EQ(names(main), (std::set<std::string>{"1 PLAYER", "2 PLAYERS", "SETTINGS", "BEST SCORES", "MORE GAMES"}));
  tab_round(main);
  const struct {
    const char* button;
    const char* page;
    std::set<std::string> some;  // buttons it must offer
  } pages[] = {
      {"1 PLAYER", "1P Select Color", {"Back", "P1 Left", "P1 Right", "PLAY"}},
      {"2 PLAYERS", "Select Color",
       {"Back", "P1 Left", "P1 Right", "P2 Left", "P2 Right", "PLAY", "P2: HUMAN", "SKILL 2: FAIR", "ONLINE"}},
      {"SETTINGS", "Settings", {"Back", "Fire1", "Fire2", "SAVE KEYS", "Sound", "Night", "ADVERTS ON", "STICK IN CORNER",
                                 "MORE SETTINGS"}},
      {"BEST SCORES", "Best Scores", {"Back", "DIFFICULTY"}},
      {"MORE GAMES", "Links", {"Back", "OUR GAMES", "WEB SITE"}},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    focus_on(p.button);
    tap(rb::KeyCode::Return);
    const json page = wait_for_page(p.page, since);
    EXPECT_EQ(names(page), p.some);
    tab_round(page);
    tap(rb::KeyCode::Escape);
    wait_for_page("Main", since);
  }
  EXPECT_EQ(duels + singles, 0);
}

// Back pressed while a page is still opening: the page never announces
// itself, the main panel announces itself again and holds the focus.
TEST_F(MenuScene, BackWhileAPageOpensAnnouncesTheMainPanelAgain) {
  size_t since = 0;
  wait_for_page("Main", since);
  focus_on("2 PLAYERS");
  tap(rb::KeyCode::Return);
  step(10);  // 0.2 s into its slide
  // Its back button in the top left corner (a pointer need not wait).
  down(-1, {88, 88});
  step();
  up(-1, {88, 88});
  step();
  wait_for_page("Main", since);
  step(60);
  for (const auto& e : rb::EventLog::captured())
    EXPECT_FALSE(e["event"] == "menu_screen" && e["name"] == "Select Color") << "a page that was left announced itself";
  tap(rb::KeyCode::Tab);
  EXPECT_TRUE(names(wait_for_page_buttons_of("Main")).count(focused())) << focused();
}

// The difficulty panel is a screen of its own: announced with its choices,
// walked with the keys, closed with Escape back to the button that opened it.
TEST_F(MenuScene, TheDifficultyPanelAnnouncesItsChoices) {
  size_t since = 0;
  click(wait_for_page("Main", since), "BEST SCORES");
  const json page = wait_for_page("Best Scores", since);
  click(page, "DIFFICULTY");
  const json panel = wait_for_page("Difficulty", since);
  EXPECT_EQ(names(panel), (std::set<std::string>{"NORMAL", "HARD"}));
  tab_round(panel);
  tap(rb::KeyCode::Escape);
  rb::GameObject* open = rb::GameObject::find("Difficulty Panel");
  EXPECT_EQ(open, nullptr) << "Escape closes the panel";
  EXPECT_EQ(focused(), "DIFFICULTY");
}

// Keys only into the duel: the arrows change player 2's colour, PLAY
// stores both colours and the fade ends in "2Player".
TEST_F(MenuScene, KeysOnlyStartTheDuel) {
  size_t since = 0;
  wait_for_page("Main", since);
  focus_on("2 PLAYERS");
  tap(rb::KeyCode::Return);
  wait_for_page("Select Color", since);
  focus_on("P2 Right");
  tap(rb::KeyCode::Space);
  focus_on("PLAY");
  tap(rb::KeyCode::Return);
  // Before the first match ever, the card; any key puts it away.
  wait_for_page("First Game", since);
  EXPECT_EQ(rb::SceneManager::active_scene_name(), scene_names::kMobilMenu);
  tap(rb::KeyCode::Space);
  wait_for_scene(scene_names::kTwoPlayer);
  EXPECT_EQ(duels, 1);
  EXPECT_EQ(rb::Store::get_string(store_keys::kP1Color), "2973F2");  // entry 12
  EXPECT_EQ(rb::Store::get_string(store_keys::kP2Color), "EE8800");  // right from 13 wraps to 0
}

// The pointer clicks where the pages say: same colour is refused with the
// warning, a different one starts; then the same for one player.
TEST_F(MenuScene, PointerFollowsTheAnnouncedRectangles) {
  size_t since = 0;
  json main = wait_for_page("Main", since);
  click(main, "2 PLAYERS");
  json page = wait_for_page("Select Color", since);
  click(page, "P1 Right");  // 12 -> 13: player 2's colour
  click(page, "PLAY");
  rb::GameObject* warning = rb::GameObject::find("Same Colour");
  ASSERT_NE(warning, nullptr);
  step(30);
  EXPECT_EQ(rb::SceneManager::active_scene_name(), scene_names::kMobilMenu);
  click(page, "Back");
  main = wait_for_page("Main", since);
  click(main, "1 PLAYER");
  page = wait_for_page("1P Select Color", since);
  click(page, "PLAY");
  const json card = wait_for_page("First Game", since);
  EXPECT_TRUE(card.empty());
  click_at({200, 600});
  wait_for_scene(scene_names::kOnePlayer);
  EXPECT_EQ(singles, 1);
  EXPECT_EQ(duels, 0);
  std::vector<std::string> pressed;
  for (const auto& e : rb::EventLog::captured())
    if (e["event"] == "button") pressed.push_back(e["name"]);
  EXPECT_EQ(pressed, (std::vector<std::string>{"2 PLAYERS", "P1 Right", "PLAY", "Back", "1 PLAYER", "PLAY"}));
}

// The settings page's text switches say what they stored, press after press.
TEST_F(MenuScene, SwitchesOnTheSettingsPageShowWhatTheyStore) {
  size_t since = 0;
  click(wait_for_page("Main", since), "SETTINGS");
  const json page = wait_for_page("Settings", since);
  auto label = [](const char* object) {
    rb::GameObject* o = rb::GameObject::find(object);
    return o ? o->get_component_in_children<rb::Text>()->text : std::string("(none)");
  };
  EXPECT_EQ(label("Floating Stick"), "STICK IN CORNER");
  click(page, "STICK IN CORNER");
  EXPECT_EQ(rb::Store::get_int(store_keys::kFloatingJoystick), 1);
  EXPECT_EQ(label("Floating Stick"), "STICK AT THUMB");
  click(page, "STICK IN CORNER");  // the same button, whatever it says now
  EXPECT_EQ(rb::Store::get_int(store_keys::kFloatingJoystick), 0);
  EXPECT_EQ(label("Floating Stick"), "STICK IN CORNER");

  click(page, "ADVERTS ON");
  EXPECT_EQ(rb::Store::get_int(store_keys::kAdsOff), 1);
  EXPECT_EQ(label("Adverts"), "ADVERTS OFF");
}

// The menu's music follows the stored SOUND choice from the menu's first
// page on, not only once SETTINGS has been opened; the switch there still
// stops and starts it.
TEST_F(MenuScene, MusicFollowsTheSoundChoiceFromTheFirstPage) {
  auto music = [] {
    rb::GameObject* o = rb::GameObject::find("Music");
    rb::AudioSource* s = o ? o->get_component<rb::AudioSource>() : nullptr;
    return s && s->is_active_and_enabled() && s->is_playing();
  };
  auto last_switch = [] {
    json last;
    for (const auto& e : rb::EventLog::captured())
      if (e["event"] == "sound_switch") last = e;
    return last;
  };
  for (const int stored : {0, 1}) {
    SCOPED_TRACE("sounds_close " + std::to_string(stored));
    rb::Store::set_int(store_keys::kSoundsClose, stored);
    rb::EventLog::capture(true);
    rb::SceneManager::load_now(content::kStartupScene);
    size_t since = 0;
    const json main = wait_for_page("Main", since);
    EXPECT_EQ(music(), stored == 0);
    const json first = last_switch();
    ASSERT_FALSE(first.is_null()) << "the switch never read the stored choice";
    EXPECT_EQ(first["on"], stored == 0);
    EXPECT_EQ(first["playing"], stored == 0 ? 1 : 0);

    click(main, "SETTINGS");
    const json page = wait_for_page("Settings", since);
    EXPECT_EQ(music(), stored == 0) << "opening the page changed the music";
    click(page, "Sound");
    EXPECT_EQ(music(), stored != 0);
    EXPECT_EQ(rb::Store::get_int(store_keys::kSoundsClose), stored == 0 ? 1 : 0);
  }
}

}  // namespace
