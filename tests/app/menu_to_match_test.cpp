// The whole program driven by an input script, as a player would: from the
// start menu through the settings and the colours into each match, pause,
// resume, and back to the menu; once by pointer at the rectangles the
// screens announce, once by keys alone.
//
// The player is an input script grown a step at a time (ScriptedPlayer.h).
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPlayer.h"

namespace {

using nlohmann::json;
using rbtest::Events;
using rbtest::ScriptedPlayer;

// The pause button sits in the middle of the match interface's top edge.
constexpr double kPauseX = 640, kPauseY = 60;

TEST(MenuToMatch, ByPointerAtTheAnnouncedRectangles) {
  ScriptedPlayer p;
  json main = p.screen("Main");
  p.click(main, "SETTINGS");
  p.click(p.screen("Settings"), "Back");
  main = p.screen("Main");
  p.click(main, "2 PLAYERS");
  json colours = p.screen("Select Color");
  p.click(colours, "P2 Right");
  p.click(colours, "PLAY");
  // Before the first match ever: the card, put away by a click anywhere.
  p.click_at(p.screen("First Game"), 640, 360);

  for (const char* match : {"2Player", "1Player"}) {
    SCOPED_TRACE(match);
    const json round = p.wait_for("round_start");
    p.wait(round, 3.5);  // the round is being played
    p.click_at(json(), kPauseX, kPauseY);
    p.click(p.screen("pause"), "RESUME");
    p.wait_for("resumed");
    p.click_at(json(), kPauseX, kPauseY);
    p.click(p.screen("pause"), "MENU");
    main = p.screen("Main");
    if (std::string(match) == "2Player") {
      p.click(main, "1 PLAYER");
      p.click(p.screen("1P Select Color"), "PLAY");
    }
  }
  const Events ev = p.run();
  EXPECT_EQ(p.count(ev, "scene_loaded", "2Player"), 1);
  EXPECT_EQ(p.count(ev, "scene_loaded", "1Player"), 1);
  EXPECT_EQ(p.count(ev, "scene_loaded", "MobilMenu"), 3);
  EXPECT_EQ(p.count(ev, "paused"), 4);
  EXPECT_EQ(p.count(ev, "resumed"), 4);
}

TEST(MenuToMatch, ByKeysAlone) {
  ScriptedPlayer p;
  json main = p.screen("Main");
  p.press_with_keys(main, "SETTINGS");
  p.tap("Escape", p.screen("Settings"));
  main = p.screen("Main");
  p.press_with_keys(main, "2 PLAYERS");
  json colours = p.screen("Select Color");
  p.press_with_keys(colours, "P2 Right");
  p.press_with_keys(colours, "PLAY");
  p.tap("Space", p.screen("First Game"));

  for (const char* match : {"2Player", "1Player"}) {
    SCOPED_TRACE(match);
    const json round = p.wait_for("round_start");
    p.wait(round, 3.5);
    p.tap("Escape");
    p.tap("Escape", p.screen("pause"));  // presses RESUME
    p.wait_for("resumed");
    p.tap("P");
    p.press_with_keys(p.screen("pause"), "MENU");
    main = p.screen("Main");
    if (std::string(match) == "2Player") {
      p.press_with_keys(main, "1 PLAYER");
      p.press_with_keys(p.screen("1P Select Color"), "PLAY");
    }
  }
  const Events ev = p.run();
  EXPECT_EQ(p.count(ev, "scene_loaded", "2Player"), 1);
  EXPECT_EQ(p.count(ev, "scene_loaded", "1Player"), 1);
  EXPECT_EQ(p.count(ev, "scene_loaded", "MobilMenu"), 3);
  EXPECT_EQ(p.count(ev, "paused"), 4);
  EXPECT_EQ(p.count(ev, "resumed"), 4);
  EXPECT_EQ(p.count(ev, "button", "RESUME"), 2);
}

}  // namespace
