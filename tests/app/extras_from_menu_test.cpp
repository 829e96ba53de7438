// The duel's extras reached from the menu as a player reaches them, once
// with the mouse, once with keys alone and once by touch, each step aimed
// at what the pages announce: the arena set, a volume and a drive key on
// the second settings page, the computer and its skill on the 2 PLAYERS
// page, the first-game card, then a duel against the computer in a
// generated maze, a restart from the winner screen and the tally counting
// on, and the way back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPlayer.h"

namespace {

using nlohmann::json;
using rbtest::Events;
using rbtest::ScriptedPlayer;

enum class Way { Mouse, Keys, Touch };

struct Hand {
  ScriptedPlayer& p;
  Way way;
  void press(const json& screen, const std::string& button) {
    switch (way) {
      case Way::Mouse: p.click(screen, button); break;
      case Way::Keys: p.press_with_keys(screen, button); break;
      case Way::Touch: p.touch(screen, button); break;
    }
  }
  // Into a text field: open it, type, and (with keys) close it again.
  void fill(const json& screen, const std::string& field, const std::string& text) {
    press(screen, field);
    p.type(text);
    if (way == Way::Keys) p.tap("Return");
  }
  // Anything at all, on a screen with no buttons.
  void anything(const json& screen) {
    switch (way) {
      case Way::Mouse: p.click_at(screen, 900, 500); break;
      case Way::Keys: p.tap("Space", screen); break;
      case Way::Touch: p.touch_at(screen, 300, 600); break;
    }
  }
};

const json* find(const Events& ev, const std::string& kind, double from, const std::string& name = "") {
  for (const json& e : ev)
    if (e.value("event", "") == kind && ScriptedPlayer::at(e) >= from - 1e-9 && (name.empty() || e.value("name", "") == name))
      return &e;
  return nullptr;
}

bool stored(const Events& ev, const std::string& key, const json& value) {
  for (const json& e : ev)
    if (e.value("event", "") == "setting" && e.value("key", "") == key && e["value"] == value) return true;
  return false;
}

class ExtrasFromMenu : public testing::TestWithParam<Way> {};

TEST_P(ExtrasFromMenu, EveryExtraIsReachedAndReachesTheDuel) {
  ScriptedPlayer p("--no-ads");
  Hand h{p, GetParam()};

  h.press(p.screen("Main"), "SETTINGS");
  h.press(p.screen("Settings"), "MORE SETTINGS");
  json more = p.screen("More Settings");
  // Twice, on the button the page announced: HAND-MADE, MIXED, GENERATED.
  h.press(more, "ARENAS: HAND-MADE");
  h.press(more, "ARENAS: HAND-MADE");
  h.press(more, "Music Down");
  h.fill(more, "Drive1UP", "i");
  h.press(more, "SAVE DRIVE KEYS");
  h.press(more, "Back");
  h.press(p.screen("Settings"), "Back");

  h.press(p.screen("Main"), "2 PLAYERS");
  const json colours = p.screen("Select Color");
  h.press(colours, "P2: HUMAN");
  h.press(colours, "SKILL 2: FAIR");
  h.press(colours, "PLAY");
  h.anything(p.screen("First Game"));

  // The computer, at the skill chosen, hunts down the idle player 1.
  json winner;
  for (int match = 1; match <= 2; ++match) {
    SCOPED_TRACE("match " + std::to_string(match));
    const json round = p.wait_for("round_start");
    p.wait(round, 30);
    const Events ev = p.run();
    const json* end = find(ev, "match_end", ScriptedPlayer::at(round));
    ASSERT_TRUE(end) << "the computer did not win in time";
    EXPECT_EQ((*end)["winner"], 2);
    const json* tally = find(ev, "tally", ScriptedPlayer::at(round));
    ASSERT_TRUE(tally);
    EXPECT_EQ((*tally)["p1"], 0);
    EXPECT_EQ((*tally)["p2"], match);
    const json* screen = find(ev, "menu_screen", ScriptedPlayer::at(*end), "winner");
    ASSERT_TRUE(screen);
    winner = *screen;
    if (match == 1) h.press(winner, "RESTART");
  }
  // Back to the menu: by keys through the pause panel, by pointer through
  // the bar that replaces the closed winner screen.
  if (h.way == Way::Keys) {
    p.tap("Escape", winner);
    h.press(p.screen("pause"), "MENU");
  } else {
    h.press(winner, "CLOSE");
    h.press(p.screen("winner closed"), "MENU");
  }
  p.screen("Main");

  const Events ev = p.run();
  EXPECT_TRUE(stored(ev, "arena_set", 2));
  EXPECT_TRUE(stored(ev, "volume_music", 90));
  EXPECT_TRUE(stored(ev, "Drive1Up", "I"));
  EXPECT_TRUE(stored(ev, "p2_computer", 1));
  EXPECT_TRUE(stored(ev, "computer_skill", 3));
  EXPECT_TRUE(stored(ev, "hint_seen", 1));
  const json* computer = find(ev, "computer_player", 0);
  ASSERT_TRUE(computer);
  EXPECT_EQ((*computer)["skill"], 3);
  // Generated arenas only: each match is fought in a fresh maze.
  int mazes = 0;
  for (const json& e : ev) mazes += e.value("event", "") == "arena_generated";
  EXPECT_GE(mazes, 2);
  EXPECT_TRUE(find(ev, "scene_loaded", 0, "Maze"));
  EXPECT_FALSE(find(ev, "scene_loaded", 0, "Level2"));
  EXPECT_EQ(p.count(ev, "first_game_card"), 2);  // shown, then put away: once
  EXPECT_EQ(p.count(ev, "scene_loaded", "MobilMenu"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExtrasFromMenu, testing::Values(Way::Mouse, Way::Keys, Way::Touch),
                         [](const testing::TestParamInfo<Way>& i) {
                           return std::string(i.param == Way::Mouse ? "Mouse" : i.param == Way::Keys ? "Keys" : "Touch");
                         });

}  // namespace
