// Two windows on one machine play an online duel by room code, as two
// players' computers would: the host's window shows its menu until the
// other joins, then both play the duel to its end in step. Each has a
// virtual display of its own: on one display the window that gives up the
// keyboard's focus would pause the match, as a player's does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "online/OnlineRun.h"

using namespace rbtest;

namespace {

// The match from its first tick, without what only one side has (its room,
// its connection's news, its menus and how its screen lays them out, the
// digest events, counted from each program's start).
std::vector<nlohmann::json> played(const std::vector<nlohmann::json>& all) {
  std::vector<nlohmann::json> out;
  bool on = false;
  for (auto e : match_events(all)) {
    const std::string kind = e.value("event", "");
    on = on || (kind == "scene_loaded" && e.value("name", "") == "2Player");
    if (!on || kind == "digest" || kind == "menu_screen" || kind == "focus" || kind == "button" ||
        kind == "touch_layout" || kind == "setting")
      continue;
    e.erase("frame");  // a window counts the menu's frames too
    out.push_back(e);
    if (kind == "match_end") break;
  }
  return out;
}

}  // namespace

TEST(OnlineWindows, TwoWindowsPlayAFullDuelByRoomCode) {
  if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run for the windows' displays";
  OnlineFixture net("windows");
  ASSERT_FALSE(net.address.empty());
  auto window = [&net](const std::string& name, const std::string& role) {
    return std::make_unique<Background>("--server " + net.address + " " + role +
                                            " --bots 1 --mute --size 480x270 --seconds 150 --store " +
                                            (net.dir / (name + ".store")).string() + " --events " +
                                            net.events(name).string(),
                                        net.dir / (name + ".out"), net.dir / (name + ".err"),
                                        "xvfb-run -a -s '-screen 0 640x360x24' ");
  };
  auto host = window("host", "--host");
  const auto made = wait_for_event(net.events("host"), "room_created");
  ASSERT_FALSE(made.is_null()) << net.err("host");
  auto guest = window("guest", "--join " + made.value("code", ""));
  for (const char* side : {"host", "guest"})
    ASSERT_FALSE(wait_for_line(net.events(side), [](const nlohmann::json& e) {
                   return e.value("event", "") == "match_end";
                 }, std::chrono::seconds(150)).is_null())
        << side << ": " << net.err(side);
  host->stop();
  guest->stop();
  const auto h = net.read("host"), g = net.read("guest");
  EXPECT_EQ(events_of(h, "online_joined").at(0)["player"], 1);
  EXPECT_EQ(events_of(g, "online_joined").at(0)["player"], 2);
  const auto a = played(h), b = played(g);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.back().value("event", ""), "match_end");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(events_of(h, "out_of_step").empty());
  EXPECT_TRUE(events_of(g, "out_of_step").empty());
}
