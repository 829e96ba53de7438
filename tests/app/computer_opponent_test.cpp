// The 2 PLAYERS page's computer switch and skill, as stored settings reach
// a duel started by the program: the computer drives player 2 and only
// player 2; a skill out of range plays at the default and stays stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DuelEvents.h"

namespace {

using rbtest::Events;
using rbtest::of_kind;

struct Stored {
  std::filesystem::path dir;
  explicit Stored(const std::string& json) {
    dir = std::filesystem::temp_directory_path() / ("rebound-computer-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter()++));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << json;
  }
  ~Stored() { std::filesystem::remove_all(dir); }
  std::string file() const { return rbtest::slurp(dir / "settings.json"); }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

Events duel(const Stored& store, const std::string& args, rbtest::ProgramResult* raw = nullptr) {
  rbtest::ProgramResult r =
      rbtest::run_program("--headless --scene 2Player --events - " + args, "", store.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  Events ev = rbtest::json_lines(r.out);
  if (raw) *raw = std::move(r);
  return ev;
}

TEST(ComputerOpponent, TheStoredSwitchHandsPlayerTwoToTheComputerAtItsSkill) {
  for (int skill : {1, 3}) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    Stored store("{\"p2_computer\": 1, \"computer_skill\": " + std::to_string(skill) + "}");
    const Events ev = duel(store, "--seconds 240 --seed 5");
    const Events chosen = of_kind(ev, "computer_player");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["player"], 2);
    EXPECT_EQ(chosen[0]["skill"], skill);
    // Player 1 is the person at the keyboard, who does nothing here.
    const Events shots = of_kind(ev, "shot");
    ASSERT_FALSE(shots.empty());
    for (const auto& s : shots) EXPECT_EQ(s["player"], 2);
    const Events ends = of_kind(ev, "match_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["winner"], 2);
  }
}

TEST(ComputerOpponent, OffByDefaultAndWhenSwitchedOff) {
  for (const char* json : {"{}", "{\"p2_computer\": 0, \"computer_skill\": 3}"}) {
    SCOPED_TRACE(json);
    Stored store(json);
    const Events ev = duel(store, "--seconds 20 --seed 5");
    EXPECT_TRUE(of_kind(ev, "computer_player").empty());
    EXPECT_TRUE(of_kind(ev, "shot").empty());
  }
}

// --bots 2 already drives player 2: the stored computer does not add a second driver.
TEST(ComputerOpponent, BotsFlagKeepsPlayerTwo) {
  Stored store("{\"p2_computer\": 1}");
  const Events ev = duel(store, "--seconds 5 --seed 5 --bots 2");
  EXPECT_TRUE(of_kind(ev, "computer_player").empty());
}

TEST(ComputerOpponent, ASkillOutOfRangePlaysAtTheDefaultAndStaysStored) {
  for (const char* bad : {"9", "0", "-4", "\"hard\""}) {
    SCOPED_TRACE(bad);
    Stored store(std::string("{\"p2_computer\": 1, \"computer_skill\": ") + bad + "}");
    rbtest::ProgramResult raw;
    const Events ev = duel(store, "--seconds 3 --seed 5", &raw);
    const Events chosen = of_kind(ev, "computer_player");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["skill"], 2);
    size_t warnings = 0;
    for (size_t at = raw.err.find("computer_skill"); at != std::string::npos; at = raw.err.find("computer_skill", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, 1u) << raw.err;
    EXPECT_NE(store.file().find(std::string("\"computer_skill\": ") + bad), std::string::npos) << store.file();
  }
}

// Whatever a person does with player 2's controls (its drive keys and fire
// key, the second pad, fingers on the right half) the computer's tank plays
// on as if nobody touched them: the seeded match goes tick for tick alike.
TEST(ComputerOpponent, NoPersonSteersOrFiresTheComputersTank) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("rebound-p2-hands-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(script);
    // The first touch shows the controls, the second drags player 2's pad.
    out << "1.0 down RightArrow\n1.0 down UpArrow\n"
           "1.0 pointer_down 3 1180 620\n1.1 pointer_up 3 1180 620\n"
           "1.5 stick 1 -1 0.5\n1.6 button 1 A down\n1.8 button 1 A up\n"
           "2.0 pointer_down 3 1180 620\n2.1 pointer_move 3 1120 560\n3.5 pointer_up 3 1120 560\n";
    for (int i = 0; i < 12; ++i) out << 3.6 + i * 0.25 << " tap Space\n";
    out << "6.5 up RightArrow\n6.5 up UpArrow\n6.6 stick 1 0 0\n";
  }
  auto match = [](const Events& ev) {
    Events kept;
    for (const auto& e : ev)
      if (e["event"] == "digest" || e["event"] == "shot" || e["event"] == "round_end") kept.push_back(e);
    return kept;
  };
  Stored quiet("{\"p2_computer\": 1}"), busy("{\"p2_computer\": 1}");
  const Events alone = match(duel(quiet, "--seconds 8 --seed 5 --digest-every 30"));
  const Events touched = match(duel(busy, "--seconds 8 --seed 5 --digest-every 30 --input " + script.string()));
  std::filesystem::remove(script);
  ASSERT_GT(alone.size(), 10u);
  ASSERT_EQ(touched.size(), alone.size());
  for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(touched[i], alone[i]) << "event " << i;
}

}  // namespace
