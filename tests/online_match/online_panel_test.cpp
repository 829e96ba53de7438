// What the players press during an online duel acts on both sides on the
// same tick: the pause panel's buttons, and after the match the advert's
// call to action. Two headless clients over the loopback, each with its
// own script.
#include <gtest/gtest.h>

#include <fstream>

#include "online/OnlineRun.h"

using namespace rbtest;

namespace {

fs::path write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
  return path;
}

// The frames of one kind of event, and the players they name.
std::vector<std::pair<long, int>> presses(const std::vector<nlohmann::json>& all, const std::string& kind) {
  std::vector<std::pair<long, int>> out;
  for (const auto& e : events_of(all, kind)) out.emplace_back(e.value("frame", -1L), e.value("player", 0));
  return out;
}

// The events up to the first of `kind` (all when there is none).
std::vector<nlohmann::json> until(const std::vector<nlohmann::json>& all, const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const auto& e : all) {
    if (e.value("event", "") == kind) break;
    out.push_back(e);
  }
  return out;
}

// The match as both sides play it: what only one side shows (its look by
// night or day, its adverts, its menus' focus and presses, its settings) left out.
std::vector<nlohmann::json> same_match(const std::vector<nlohmann::json>& all) {
  std::vector<nlohmann::json> out;
  for (auto& e : match_events(all)) {
    const std::string kind = e.value("event", "");
    if (kind == "theme" || kind == "tank_lamp" || kind == "wall_glow" || kind.rfind("advert", 0) == 0 || kind == "menu_screen" ||
        kind == "focus" || kind == "button" || kind == "setting")
      continue;
    out.push_back(e);
  }
  return out;
}

std::vector<std::string> scenes(const std::vector<nlohmann::json>& all) {
  std::vector<std::string> out;
  for (const auto& e : events_of(all, "scene_loaded")) {
    const std::string name = e.value("name", "");
    if (name == "2Player" || name == "MobilMenu") out.push_back(name);
  }
  return out;
}

}  // namespace

// Player 1 pauses and player 2 resumes; player 2 pauses and holds Space to
// play again; player 1 leaves from the panel by Back. Each press shows on
// both sides on the same frame, the match after the restart is the same on
// both, and the side left behind reaches the menu after telling its player.
TEST(OnlinePanel, PauseRestartAndMenuActOnBothSides) {
  OnlineFixture net("panel");
  ASSERT_FALSE(net.address.empty());
  const auto host_script = write_file(net.dir / "host.in", "5.0 tap Escape\n15.0 back\n16.0 back\n");
  const auto guest_script =
      write_file(net.dir / "guest.in", "6.0 tap Escape\n8.0 tap Escape\n9.0 down Space\n9.3 up Space\n");
  std::unique_ptr<Background> host, guest;
  const std::string code = net.host("host", host, "--digest-every 30 --input " + host_script.string());
  ASSERT_EQ(code.size(), 8u);
  guest = net.client("guest", "--join " + code, "--digest-every 30 --input " + guest_script.string());
  EXPECT_EQ(host->wait(std::chrono::seconds(90)), 0) << net.err("host");
  EXPECT_EQ(guest->wait(std::chrono::seconds(90)), 0) << net.err("guest");
  const auto h = net.read("host"), g = net.read("guest");

  for (const auto* side : {&h, &g}) {
    // Player 1's first Back pauses (the second presses MENU).
    const auto pause = presses(*side, "online_pause");
    ASSERT_EQ(pause.size(), 3u);
    EXPECT_EQ(pause[0].second, 1);
    EXPECT_EQ(pause[1].second, 2);
    EXPECT_EQ(pause[2].second, 1);
    ASSERT_EQ(presses(*side, "online_resume").size(), 1u);
    EXPECT_EQ(presses(*side, "online_resume")[0].second, 2);
    ASSERT_EQ(presses(*side, "online_restart").size(), 1u);
    EXPECT_EQ(presses(*side, "online_restart")[0].second, 2);
    ASSERT_EQ(presses(*side, "online_left").size(), 1u);
    EXPECT_EQ(presses(*side, "online_left")[0].second, 1);
    EXPECT_EQ(scenes(*side), (std::vector<std::string>{"2Player", "2Player", "MobilMenu"}));
    EXPECT_TRUE(events_of(*side, "out_of_step").empty());
  }
  for (const char* kind : {"online_pause", "online_resume", "online_restart", "online_left"})
    EXPECT_EQ(presses(h, kind), presses(g, kind)) << kind << ": the same frames on both sides";
  // Up to the leave both played the very same two matches.
  EXPECT_EQ(same_match(until(h, "online_left")), same_match(until(g, "online_left")));
  EXPECT_GE(events_of(until(h, "online_left"), "digest").size(), 20u);
  // The one who pressed MENU goes at once; the other is told first.
  const auto menu_at = [](const std::vector<nlohmann::json>& all) {
    return events_of(all, "scene_loaded").back().value("frame", 0L);
  };
  EXPECT_GT(menu_at(g) - menu_at(h), 100) << "player 2 saw the line for a while";
  EXPECT_NE(net.err("guest").find("player 1 left the match"), std::string::npos) << net.err("guest");
}

// After the match, the advert on the winner screen: its call to action,
// pressed on the host, plays the duel again on both sides (the mouse keeps
// pressing, so each match's advert starts the next). Night is each
// device's own look: the host plays by night, the guest by day, and the
// two stay in step.
TEST(OnlinePanel, AnAdvertAfterTheMatchPlaysAgainOnBothSidesWhateverTheirNight) {
  OnlineFixture net("advert");
  ASSERT_FALSE(net.address.empty());
  write_file(net.dir / "host.store" / "settings.json", "{\"night_mode\": 1}\n");
  // The mouse on the advert's button, every half second: nothing is under
  // it during the match. Then the host leaves.
  std::string taps;
  for (int i = 0; i < 100; ++i) {
    const double t = 10 + i * 0.5;
    taps += std::to_string(t) + " pointer_down -1 840 510\n" + std::to_string(t + 0.1) + " pointer_up -1 840 510\n";
  }
  const auto host_script = write_file(net.dir / "host.in", taps + "61.0 back\n62.0 back\n");
  // The guest's script does nothing: it only keeps its run going past the match.
  const auto guest_script = write_file(net.dir / "guest.in", "# nothing\n");
  std::unique_ptr<Background> host, guest;
  const std::string code = net.host("host", host, "--digest-every 30 --input " + host_script.string());
  ASSERT_EQ(code.size(), 8u);
  guest = net.client("guest", "--join " + code, "--digest-every 30 --input " + guest_script.string());
  EXPECT_EQ(host->wait(std::chrono::seconds(150)), 0) << net.err("host");
  EXPECT_EQ(guest->wait(std::chrono::seconds(150)), 0) << net.err("guest");
  // What the guest does alone once the host has left is its own.
  const auto h = until(net.read("host"), "online_left"), g = until(net.read("guest"), "online_left");

  // Each match ends with an advert on both sides, and each call to action
  // taken on the host starts the next match on both.
  const auto restarts = presses(h, "online_restart");
  ASSERT_FALSE(restarts.empty()) << "the advert's call to action was never taken";
  EXPECT_EQ(restarts, presses(g, "online_restart"));
  EXPECT_EQ(restarts[0].second, 1);
  EXPECT_EQ(presses(h, "advert_shown"), presses(g, "advert_shown")) << "the same frames on both sides";
  EXPECT_EQ(events_of(h, "match_end"), events_of(g, "match_end"));
  EXPECT_GE(events_of(h, "match_end").size(), restarts.size());
  for (const auto* side : {&h, &g}) {
    EXPECT_EQ(scenes(*side).size(), restarts.size() + 1) << "a match, and one more for each restart";
    EXPECT_TRUE(events_of(*side, "out_of_step").empty());
  }
  // The host's Back at 61 s may fall on an advert, which it closes by its
  // button: the rooms' seeds and the wait for the guest make where the
  // matches stand then differ from run to run.
  for (const auto& e : events_of(h, "advert_closed")) {
    if (e.value("frame", 0L) < 61 * 60) {  // script time: 60 frames a second
      EXPECT_EQ(e.value("how", ""), "action");
    }
  }
  EXPECT_EQ(events_of(h, "theme").at(0).value("night", false), true);
  EXPECT_EQ(events_of(g, "theme").at(0).value("night", true), false);
  // The look apart, the same matches and the same digests throughout.
  EXPECT_EQ(same_match(h), same_match(g));
  EXPECT_EQ(events_of(h, "digest"), events_of(g, "digest"));
  // Back, Back leaves from a match (pause, then MENU); from an advert the
  // first only closes it. Where the host did leave, both are on the menu.
  if (!events_of(net.read("host"), "online_left").empty()) {
    for (const char* side : {"host", "guest"}) {
      EXPECT_EQ(scenes(net.read(side)).back(), "MobilMenu") << side;
    }
  }
}
