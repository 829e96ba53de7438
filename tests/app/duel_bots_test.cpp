// Whole duels played by the autopilot, read back from the event log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "DuelEvents.h"

namespace {

using rbtest::Events;
using rbtest::index_of;
using rbtest::of_kind;

// The story a finished duel must tell: rounds in order, each ended before
// the next starts, draws until one round has a survivor, who wins the match.
void expect_one_finished_match(const Events& ev) {
  const Events ends = of_kind(ev, "match_end");
  // A fatal assertion leaves only this helper, not the test that called it, so the caller goes on
  // with its own checks even after a failure here.
  ASSERT_EQ(ends.size(), 1u) << "the duel did not end (or ended twice)";
  const long end_at = index_of(ev, "match_end");

  int expected_round = 1;
  // Minus one means no round has ended yet, so the first round_end is recorded without an earlier
  // round to judge.
  long last_round_end = -1;
  nlohmann::json last_end;
  for (size_t i = 0; i < ev.size(); ++i) {
    const std::string kind = ev[i].value("event", "");
    if (kind == "round_start") {
      EXPECT_LT(static_cast<long>(i), end_at) << "a round started after the match ended";
      EXPECT_EQ(ev[i]["round"], expected_round);
      const long next_end = index_of(ev, "round_end", i);
      ASSERT_GE(next_end, 0) << "round " << expected_round << " never ended";
      // The search starts at i + 1 because this event is itself a round_start and would otherwise
      // be found again. A negative result means this is the last round.
      const long next_start = index_of(ev, "round_start", i + 1);
      if (next_start >= 0) {
        EXPECT_LT(next_end, next_start) << "round " << expected_round << " overlaps the next";
      }
      ++expected_round;
    } else if (kind == "round_end") {
      // A round is judged only when a later one ends. With three rounds, the second end checks
      // round 1 and the third checks round 2, while round 3 stays in last_end for the checks after
      // the loop.
      if (last_round_end >= 0) {
        // Every round before the last was a draw, and a new arena followed it.
        EXPECT_TRUE(last_end["draw"].get<bool>());
        EXPECT_TRUE(last_end["winner"].is_null());
        bool new_arena = false;
        for (size_t j = static_cast<size_t>(last_round_end); j < i; ++j) new_arena |= rbtest::is_arena(ev[j]);
        EXPECT_TRUE(new_arena) << "no new arena after the draw of round " << last_end["round"];
      }
      last_round_end = static_cast<long>(i);
      last_end = ev[i];
    }
  }
  // Without any round_end, last_end would still be null and reading its "draw" as a bool would
  // throw.
  ASSERT_GE(last_round_end, 0);
  EXPECT_LT(last_round_end, end_at);
  EXPECT_FALSE(last_end["draw"].get<bool>());
  const int winner = ends[0]["winner"];
  EXPECT_EQ(last_end["winner"], winner);
  EXPECT_EQ(ends[0]["wins"], 1);
  // The loser's tank went up during the last round.
  bool loser_destroyed = false;
  const long last_start = [&] {
    long at = -1;
    for (long i = 0; i < last_round_end; ++i)
      if (ev[i].value("event", "") == "round_start") at = i;
    return at;
  }();
  // Only the last round is searched, as a tank lost in an earlier draw proves nothing about the
  // winner. The players are 1 and 2, so 3 - winner is the other one: 3 - 1 = 2.
  for (long i = last_start; i < last_round_end; ++i)
    if (ev[i].value("event", "") == "tank_destroyed" && ev[i]["player"] == 3 - winner) loser_destroyed = true;
  EXPECT_TRUE(loser_destroyed);
  const long screen_at = index_of(ev, "winner_screen", static_cast<size_t>(end_at));
  EXPECT_GT(screen_at, end_at);
  // One advert for the match, opened with its winner screen, none before.
  const Events adverts = of_kind(ev, "advert_shown");
  ASSERT_EQ(adverts.size(), 1u);
  // The check on screen_at above does not stop the function, so a missing screen must be kept from
  // becoming a huge index.
  if (screen_at >= 0) {
    EXPECT_EQ(adverts[0]["frame"], ev[static_cast<size_t>(screen_at)]["frame"]);
  }
}

TEST(DuelBots, EverySeededDuelEndsWithAWinner) {
  for (int seed : {1, 2, 3, 7, 11, 12345}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Events ev = rbtest::run_duel("--bots both --seconds 300 --seed " + std::to_string(seed));
    expect_one_finished_match(ev);
    // Both autopilots took part.
    bool shots[3] = {false, false, false};
    for (const auto& s : of_kind(ev, "shot")) shots[s["player"].get<int>() == 1 ? 1 : 2] = true;
    EXPECT_TRUE(shots[1] && shots[2]);
  }
}

TEST(DuelBots, NoAdvertWithNoAds) {
  const Events ev = rbtest::run_duel("--bots both --seconds 300 --seed 3 --no-ads");
  // The winner screen must have come up, or a duel that never finished would also show no advert.
  ASSERT_EQ(of_kind(ev, "winner_screen").size(), 1u);
  EXPECT_TRUE(of_kind(ev, "advert_shown").empty());
}

TEST(DuelBots, ASeededDuelRepeatsExactly) {
  rbtest::ProgramResult a, b;
  rbtest::run_duel("--bots both --seconds 60 --seed 7", &a);
  rbtest::run_duel("--bots both --seconds 60 --seed 7", &b);
  // Two runs that printed nothing would compare equal.
  EXPECT_FALSE(a.out.empty());
  EXPECT_EQ(a.out, b.out);
}

TEST(DuelBots, OneAutopilotHuntsDownATankNobodyDrives) {
  for (int bot : {1, 2}) {
    SCOPED_TRACE("autopilot for player " + std::to_string(bot));
    const Events ev = rbtest::run_duel("--bots " + std::to_string(bot) + " --seconds 300 --seed 5");
    expect_one_finished_match(ev);
    for (const auto& s : of_kind(ev, "shot")) EXPECT_EQ(s["player"], bot) << "the idle player fired";
    const Events ends = of_kind(ev, "match_end");
    // Checked again because ends[0] is read next, and a failure inside the helper does not end
    // this test.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["winner"], bot);
  }
}

}  // namespace
