// Whole online duels over the loopback: a relay and two headless clients,
// each its own program, the way two players' games meet.
#include <gtest/gtest.h>

#include "online/OnlineRun.h"

using namespace rbtest;

// Both sides play the same match to its end: the same events in the same
// order and the same digests, while a third player and a wrong code are
// turned away.
TEST(OnlineDuel, TwoClientsPlayOneMatchAndNobodyElseGetsIn) {
  OnlineFixture net("pair");
  ASSERT_FALSE(net.address.empty()) << "the server did not start";
  std::unique_ptr<Background> host, guest;
  const std::string code = net.host("host", host, "--digest-every 30");
  ASSERT_EQ(code.size(), 8u);
  guest = net.client("guest", "--join " + code, "--digest-every 30");
  ASSERT_FALSE(wait_for_event(net.events("guest"), "online_joined").is_null()) << net.err("guest");

  const ProgramResult third = run_program("--headless --server " + net.address + " --join " + code);
  EXPECT_EQ(third.status, 1);
  EXPECT_NE(third.err.find("that room already has two players"), std::string::npos) << third.err;
  std::string wrong = code;
  wrong[0] = wrong[0] == 'Z' ? 'Y' : 'Z';
  const ProgramResult guess = run_program("--headless --server " + net.address + " --join " + wrong);
  EXPECT_EQ(guess.status, 1);
  EXPECT_NE(guess.err.find("no room has that code"), std::string::npos) << guess.err;

  EXPECT_EQ(host->wait(), 0) << net.err("host");
  EXPECT_EQ(guest->wait(), 0) << net.err("guest");
  const auto h = net.read("host"), g = net.read("guest");
  ASSERT_EQ(events_of(h, "match_end").size(), 1u) << net.err("host");
  EXPECT_FALSE(events_of(h, "digest").empty());
  EXPECT_EQ(match_events(h), match_events(g));
  EXPECT_EQ(events_of(h, "online_joined").at(0)["player"], 1);
  EXPECT_EQ(events_of(g, "online_joined").at(0)["player"], 2);
  EXPECT_FALSE(events_of(h, "online_delay").empty());
  EXPECT_TRUE(events_of(h, "out_of_step").empty());
}

// A player whose game dies mid-match and starts again within ten seconds
// takes its seat back, runs through the match so far and finishes it in
// step; the other side waited meanwhile.
TEST(OnlineDuel, AClientKilledAndRestartedFinishesInStep) {
  OnlineFixture net("rejoin");
  ASSERT_FALSE(net.address.empty());
  std::unique_ptr<Background> host, guest;
  const std::string code = net.host("host", host, "--digest-every 30");
  guest = net.client("guest", "--join " + code, "--digest-every 30");
  // Well into the first round.
  ASSERT_FALSE(wait_for_line(net.events("guest"), [](const nlohmann::json& e) {
                 return e.value("event", "") == "digest" && e.value("tick", 0) >= 240;
               }).is_null());
  guest->kill_now();
  // The same command again, with the same settings folder.
  auto again = net.client("guest", "--join " + code, "--digest-every 30");
  EXPECT_EQ(again->wait(), 0) << net.err("guest");
  EXPECT_EQ(host->wait(), 0) << net.err("host");
  const auto h = net.read("host"), g = net.read("guest");
  EXPECT_EQ(events_of(g, "online_joined").at(0).value("rejoin", false), true);
  EXPECT_EQ(events_of(h, "online_dropped").size(), 1u);
  EXPECT_EQ(events_of(h, "online_rejoined").size(), 1u);
  ASSERT_EQ(events_of(h, "match_end").size(), 1u);
  EXPECT_EQ(events_of(h, "digest"), events_of(g, "digest"));
  EXPECT_EQ(events_of(h, "match_end"), events_of(g, "match_end"));
  // The seat's ticket went with the match.
  EXPECT_FALSE(fs::exists(net.dir / "guest.store" / "online-rejoin.json"));
}

TEST(OnlineDuel, AClientThatNeverComesBackLoses) {
  OnlineFixture net("gone");
  ASSERT_FALSE(net.address.empty());
  std::unique_ptr<Background> host, guest;
  const std::string code = net.host("host", host);
  guest = net.client("guest", "--join " + code);
  ASSERT_FALSE(wait_for_event(net.events("guest"), "round_start").is_null());
  guest->kill_now();
  EXPECT_EQ(host->wait(), 0) << net.err("host");
  const auto h = net.read("host");
  ASSERT_EQ(events_of(h, "online_lost").size(), 1u);
  EXPECT_EQ(events_of(h, "online_lost")[0]["player"], 2);
  const auto end = events_of(h, "match_end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["winner"], 1);
}

// One side's tank is moved a little (a test flag) and the two go apart: the
// first digest after it differs, both sides end the match with "connection
// out of step" and each keeps its match as one of a pair of replays, found
// by one name. Played again, the untouched side's replay goes as recorded
// and the other's does not: the pair shows which side parted.
TEST(OnlineDuel, OutOfStepKeepsAReplayPairThatPlaysAgain) {
  OnlineFixture net("apart");
  ASSERT_FALSE(net.address.empty());
  std::unique_ptr<Background> host, guest;
  const std::string code = net.host("host", host, "--test-nudge 100");
  ASSERT_EQ(code.size(), 8u);
  guest = net.client("guest", "--join " + code);
  EXPECT_EQ(host->wait(), 1);
  EXPECT_EQ(guest->wait(), 1);
  const auto h = net.read("host"), g = net.read("guest");
  ASSERT_EQ(events_of(h, "out_of_step").size(), 1u) << net.err("host");
  ASSERT_EQ(events_of(g, "out_of_step").size(), 1u) << net.err("guest");
  const auto apart = events_of(h, "out_of_step")[0];
  EXPECT_EQ(apart["tick"], 120) << "the first digest after the nudge";
  EXPECT_NE(apart["digest1"], apart["digest2"]);
  EXPECT_EQ(apart["tick"], events_of(g, "out_of_step")[0]["tick"]);
  EXPECT_NE(net.err("host").find("connection out of step"), std::string::npos) << net.err("host");

  const std::string stem = "out-of-step-" + code + "-120-player";
  EXPECT_EQ(apart["replay"], stem + "1.rbreplay");
  EXPECT_EQ(events_of(g, "out_of_step")[0]["replay"], stem + "2.rbreplay");
  const fs::path mine = net.dir / "host.store" / "replays" / (stem + "1.rbreplay");
  const fs::path theirs = net.dir / "guest.store" / "replays" / (stem + "2.rbreplay");
  ASSERT_TRUE(fs::exists(mine));
  ASSERT_TRUE(fs::exists(theirs));
  for (const auto& [file, same] : {std::pair{mine, false}, std::pair{theirs, true}}) {
    SCOPED_TRACE(file.string());
    const ProgramResult r = run_program("--headless --replay " + file.string() + " --events -");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto end = events_of(json_lines(r.out), "replay_end");
    ASSERT_EQ(end.size(), 1u) << r.err;
    EXPECT_GE(end[0].value("ticks", 0), 120);
    EXPECT_EQ(end[0].value("same", !same), same);
  }
}
