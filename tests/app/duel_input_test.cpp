// Scripted key presses in a duel with nobody else at the controls: the fire
// keys, the locked start of a round and the cooldown, read from the events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DuelEvents.h"

namespace {

struct ScriptCase {
  const char* name;
  const char* script;
  int p1_shots, p2_shots;
};

// With a fresh store the fire keys are Q (player 1) and Space (player 2).
// A round's tanks are locked for its first 3 s; the normal gun fires every
// 0.75 s while held, five rounds in the magazine.
const ScriptCase kCases[] = {
    {"nothing_pressed", "", 0, 0},
    {"held_before_the_round_starts", "1.0 down Q\n2.5 up Q\n", 0, 0},
    {"player_one_holds_fire", "3.5 down Q\n6.9 up Q\n", 5, 0},
    {"player_two_taps_fire", "3.5 tap Space\n", 0, 1},
    {"both_hold_fire", "3.5 down Q\n3.5 down Space\n5.0 up Q\n5.0 up Space\n", 2, 2},
    // Each gamepad fires its own player's tank with A or the right shoulder.
    {"pad_buttons", "3.5 button 0 A down\n3.6 button 0 A up\n4.5 button 1 RightShoulder down\n4.6 button 1 RightShoulder up\n",
     1, 1},
    {"pad_button_before_the_round_starts", "1.0 button 0 A down\n1.1 button 0 A up\n", 0, 0},
};

TEST(DuelInput, FireKeysShootAtTheCooldownRateOnceTheRoundPlays) {
  for (const ScriptCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto script = std::filesystem::temp_directory_path() / (std::string("rebound-duel-") + c.name + ".txt");
    std::ofstream(script) << c.script;
    const auto ev = rbtest::run_duel("--seconds 10 --seed 3 --input " + script.string());
    std::filesystem::remove(script);

    std::vector<double> times[3];
    for (const auto& s : rbtest::of_kind(ev, "shot")) {
      EXPECT_EQ(s["weapon"], "Normal");
      times[s["player"].get<int>() == 1 ? 1 : 2].push_back(s["t"].get<double>());
    }
    EXPECT_EQ(static_cast<int>(times[1].size()), c.p1_shots);
    EXPECT_EQ(static_cast<int>(times[2].size()), c.p2_shots);
    for (int p : {1, 2})
      for (size_t i = 1; i < times[p].size(); ++i) {
        const double gap = times[p][i] - times[p][i - 1];
        EXPECT_GE(gap, 0.75 - 1e-6) << "player " << p << " shot " << i;
        EXPECT_LE(gap, 0.75 + 2.0 / 60 + 1e-6) << "player " << p << " shot " << i;
      }
    // No shot leaves a tank before its round's 3 s start are over.
    const auto starts = rbtest::of_kind(ev, "round_start");
    ASSERT_FALSE(starts.empty());
    for (int p : {1, 2})
      for (double t : times[p]) EXPECT_GE(t, starts[0]["t"].get<double>() + 3.0 - 1e-6);
  }
}

}  // namespace
