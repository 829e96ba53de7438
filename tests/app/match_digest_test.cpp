// The match's fingerprint, pinned. A seeded match must come out the same
// after any change that is not meant to change how the game plays; a change
// to these values is on purpose, and its commit says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

// The last digest event a headless run writes.
std::string last_digest(const std::string& args) {
  const rbtest::ProgramResult r = rbtest::run_program("--headless --no-ads --events - " + args);
  EXPECT_EQ(r.status, 0) << r.err;
  std::string last;
  for (const auto& e : rbtest::json_lines(r.out))
    if (e.value("event", "") == "digest") last = e.value("digest", "");
  return last;
}

TEST(MatchDigest, PinnedForASeededBotDuelAndASinglePlayerGame) {
  const auto script = std::filesystem::temp_directory_path() / ("rebound-digest-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << "0.5 down W\n1.5 down D\n2.0 tap Q\n2.6 up D\n3.0 tap Q\n3.4 down A\n4.2 up A\n"
                           "4.5 tap Space\n5.0 up W\n5.2 down S\n6.0 tap Q\n7.0 up S\n";
  EXPECT_EQ(last_digest("--scene 2Player --bots both --seed 7 --seconds 10 --digest-every 600"), "d6e31b4076576948");
  EXPECT_EQ(last_digest("--scene 1Player --seed 3 --seconds 7 --digest-every 420 --input " + script.string()),
            "961d53e15b9fb3e9");
  std::filesystem::remove(script);
  // It tells matches apart.
  EXPECT_NE(last_digest("--scene 2Player --bots both --seed 8 --seconds 10 --digest-every 600"), "d6e31b4076576948");
}

}  // namespace
