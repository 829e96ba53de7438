// The menu driven by scripted input files, as a player would: once with the
// pointer at the rectangles the pages announce, and once with keys or a
// gamepad alone, from the start menu through colours and settings into a
// match.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DuelEvents.h"

namespace {

using rbtest::Events;

Events run_menu(const std::string& script, const std::string& name, double seconds) {
  const auto file = std::filesystem::temp_directory_path() / ("rebound-menu-" + name + ".txt");
  std::ofstream(file) << script;
  rbtest::ProgramResult r = rbtest::run_program("--headless --events - --seed 5 --seconds " + std::to_string(seconds) +
                                                " --input " + file.string());
  EXPECT_EQ(r.status, 0) << r.err;
  return rbtest::json_lines(r.out);
}

bool loaded(const Events& ev, const std::string& scene) {
  for (const auto& e : ev)
    if (e.value("event", "") == "scene_loaded" && e.value("name", "") == scene) return true;
  return false;
}

bool stored(const Events& ev, const std::string& key, const nlohmann::json& value) {
  for (const auto& e : ev)
    if (e.value("event", "") == "setting" && e.value("key", "") == key && e["value"] == value) return true;
  return false;
}

struct Click {
  const char* page;
  const char* button;
};

// Each run clicks one more button: it waits for the page to announce itself
// after the previous click, then clicks the middle of the rectangle given.
Events click_through(const std::vector<Click>& clicks, const std::string& name) {
  std::ostringstream script;
  double last = 0;
  Events ev;
  for (size_t k = 0; k <= clicks.size(); ++k) {
    ev = run_menu(script.str(), name, last + 3);
    if (k == clicks.size()) break;
    const Click& c = clicks[k];
    // The page's latest announcement is the one on screen now.
    const nlohmann::json* page = nullptr;
    for (const auto& e : ev)
      if (e.value("event", "") == "menu_screen" && e.value("name", "") == c.page) page = &e;
    bool found = false;
    // No button: a click in the middle of the screen (the first-game card).
    if (page && c.button[0] == '\0') {
      const double at = std::max((*page)["t"].get<double>() + 0.1, last + 0.2);
      script << at << " pointer_down -1 640 360\n" << at + 0.05 << " pointer_up -1 640 360\n";
      last = at + 0.05;
      found = true;
    }
    if (page && !found)
      for (const auto& b : (*page)["buttons"])
        if (b["name"] == c.button && !found) {
          const int x = b["x"].get<int>() + b["w"].get<int>() / 2, y = b["y"].get<int>() + b["h"].get<int>() / 2;
          const double at = std::max((*page)["t"].get<double>() + 0.1, last + 0.2);
          script << at << " pointer_down -1 " << x << " " << y << "\n"
                 << at + 0.05 << " pointer_up -1 " << x << " " << y << "\n";
          last = at + 0.05;
          found = true;
        }
    if (!found) {
      ADD_FAILURE() << "page " << c.page << " never offered " << c.button;
      break;
    }
  }
  return ev;
}

TEST(MenuScript, PointerAtTheAnnouncedRectangles) {
  const Events duel = click_through({{"Main", "SETTINGS"},
                                     {"Settings", "Sound"},
                                     {"Settings", "Night"},
                                     {"Settings", "Back"},
                                     {"Main", "2 PLAYERS"},
                                     {"Select Color", "P2 Left"},
                                     {"Select Color", "PLAY"},  // refused: both on entry 12
                                     {"Select Color", "P2 Left"},
                                     {"Select Color", "PLAY"},
                                     {"First Game", ""}},
                                    "pointer-duel");
  EXPECT_TRUE(stored(duel, "sounds_close", 1));
  EXPECT_TRUE(stored(duel, "night_mode", 1));
  EXPECT_TRUE(stored(duel, "p2_color", "2973F2"));  // the refused press still stores it
  EXPECT_TRUE(stored(duel, "p2_color", "AA0022"));  // two left of entry 13
  EXPECT_TRUE(loaded(duel, "2Player"));
  EXPECT_GE(rbtest::index_of(duel, "round_start"), 0);

  const Events single = click_through(
      {{"Main", "1 PLAYER"}, {"1P Select Color", "P1 Right"}, {"1P Select Color", "PLAY"}, {"First Game", ""}},
      "pointer-single");
  EXPECT_TRUE(stored(single, "p1_color", "EB3833"));  // one right of entry 12
  EXPECT_TRUE(loaded(single, "1Player"));
}

// Keys and the pad alone. The pages open on their main control (PLAY, the
// first key field) and a page left comes back where the player was.
TEST(MenuScript, KeysOrPadAlone) {
  const struct {
    const char* name;
    const char* script;
    const char* scene;
  } cases[] = {
      {"keys-duel",
       "0.8 tap DownArrow\n0.9 tap DownArrow\n1.0 tap Return\n"                 // SETTINGS
       "1.8 tap Tab\n1.9 tap Tab\n2.0 tap Tab\n2.1 tap Return\n"                // Fire1 > Fire2 > SAVE > Sound
       "2.3 tap Escape\n3.0 tap UpArrow\n3.1 tap Return\n"                      // back, 2 PLAYERS
       "3.9 tap Return\n4.5 tap Space\n",                                      // PLAY, the first-game card
       "2Player"},
      {"keys-single", "0.8 tap Return\n1.6 tap Space\n2.3 tap Return\n", "1Player"},
      {"pad-duel",
       "0.8 button 0 DPadDown down\n0.9 button 0 DPadDown up\n1.0 button 0 A down\n1.1 button 0 A up\n"
       "1.9 button 0 A down\n2.0 button 0 A up\n2.6 button 0 B down\n2.7 button 0 B up\n",
       "2Player"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Events ev = run_menu(c.script, c.name, 7);
    EXPECT_TRUE(loaded(ev, c.scene));
    EXPECT_GE(rbtest::index_of(ev, "round_start"), 0);
    if (std::string(c.name) == "keys-duel") {
      EXPECT_TRUE(stored(ev, "sounds_close", 1));
    }
  }
}

}  // namespace
