// The `rebound-tanks` program as a user runs it: flags, exit codes, the event log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"

using rbtest::run_program;

namespace {
// Several copies of the suite may run on one machine at once: a file of
// one's own each, or one run removes what another is still reading.
std::filesystem::path scratch_file(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".txt");
}
}  // namespace

TEST(CommandLine, HeadlessRunPrintsSceneLoadedAndExitsZero) {
  auto r = run_program("--headless --seconds 2 --events -");
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = rbtest::json_lines(r.out);
  ASSERT_FALSE(lines.empty()) << r.out;
  // The arena files read come first, then the first scene.
  EXPECT_EQ(lines[0]["event"], "arenas");
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[1]["event"], "scene_loaded");
  EXPECT_TRUE(lines[1].contains("frame"));
  EXPECT_TRUE(lines[1].contains("t"));
  EXPECT_TRUE(lines[1].contains("name"));
}

TEST(CommandLine, BadUsageExitsTwoWithAReasonAndTheUsage) {
  const char* cases[] = {"--no-such-flag", "--headless --seconds -3", "--headless --seconds abc",
                         "--headless --frames 10 --seconds 2", "--log-level loud", "--bots 3",
                         "--size 12x", "--headless --input /no/such/file"};
  for (const char* args : cases) {
    auto r = run_program(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("Usage"), std::string::npos) << args << "\n" << r.err;
  }
}

TEST(CommandLine, UnknownSceneAndBadScriptAreRefusedWithStatusTwo) {
  auto r = run_program("--headless --frames 1 --scene NoSuchScene");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos) << r.err;

  const auto script = scratch_file("rebound-bad-script");
  std::ofstream(script) << "0.1 down Q\n0.2 frobnicate\n";
  r = run_program("--headless --frames 1 --input " + script.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpAndVersionExitZero) {
  EXPECT_EQ(run_program("--help").status, 0);
  auto v = run_program("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_NE(v.out.find("rebound"), std::string::npos);
}

// Each number flag has a documented range; anything outside it is refused
// with status 2 before the game starts. Every run here also has a script
// that quits at once, so a value that slipped through ends the run quickly
// (with status 0) instead of playing for ever.
TEST(CommandLine, NumberFlagsOutsideTheirRangeAreRefused) {
  const auto quit = scratch_file("rebound-quit-script");
  std::ofstream(quit) << "0.05 quit\n";
  struct Case {
    const char* args;
    const char* reason;  // "" when accepted
  };
  const Case cases[] = {
      {"--seconds nan", "--seconds"},
      {"--seconds inf", "--seconds"},
      {"--seconds 1e308", "--seconds"},
      {"--seconds 1e18", "--seconds"},
      {"--seconds 0", "--seconds"},
      {"--seconds 1000000.5", "--seconds"},
      {"--frames 99999999999999999999999", "--frames"},
      {"--frames 60000001", "--frames"},
      {"--frames 0", "--frames"},
      {"--frames 1.5", "--frames"},
      {"--frames 0x10", "--frames"},
      {"--seed -1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--seed 1e3", "--seed"},
      {"--seed +5", "--seed"},
      {"--trace nan", "--trace"},
      {"--trace -0.5", "--trace"},
      {"--trace 1e308", "--trace"},
      {"--trace 0.5", ""},
      {"--size 4294968576x720", "--size"},
      {"--size 1280x+720", "--size"},
      {"--size 64x16384", ""},
      {"--render-scale 0.4", "--render-scale"},
      {"--render-scale 1.5", "--render-scale"},
      {"--render-scale nan", "--render-scale"},
      {"--render-scale 0.75x", "--render-scale"},
      {"--render-scale half", "--render-scale"},
      {"--render-scale 0.5", ""},
      {"--render-scale auto", ""},
      {"--seconds 1000000", ""},
      {"--seconds 0.01", ""},
      {"--frames 60000000", ""},
      {"--seed 0", ""},
      {"--seed 18446744073709551615", ""},
  };
  for (const Case& c : cases) {
    auto r = run_program(std::string("--headless --input ") + quit.string() + " " + c.args);
    if (*c.reason) {
      EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << "\n" << r.err;
    } else {
      EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
    }
  }
  std::filesystem::remove(quit);
}

TEST(CommandLine, HugeOrEndlessInputScriptsAreRefusedWithoutReadingThemWhole) {
  auto r = run_program("--headless --frames 1 --input /dev/zero");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("at most 1 MiB"), std::string::npos) << r.err;

  const auto big = scratch_file("rebound-big-script");
  {
    std::ofstream out(big);
    for (int i = 0; i < 200000; ++i) out << "0 tap Q   # pressed again and again\n";
  }
  r = run_program("--headless --frames 1 --input " + big.string());
  std::filesystem::remove(big);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("at most 1 MiB"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpSaysWhereSettingsAreKept) {
  auto r = run_program("--help", "XDG_CONFIG_HOME=/tmp/rebound-xdg-test HOME=/nonexistent-home");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("/tmp/rebound-xdg-test/rebound-tanks"), std::string::npos) << r.out;
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
  r = run_program("--help", "XDG_CONFIG_HOME=relative/config HOME=/tmp/rebound-home-test");
  EXPECT_NE(r.out.find("/tmp/rebound-home-test/.config/rebound-tanks"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("relative/config"), std::string::npos) << r.out;
}

// After the options, --help lists what a user needs to start and play: the
// scenes, the keys, the environment variables, the files, and last the
// settings and cache folders.
TEST(CommandLine, HelpEndsWithScenesEnvironmentKeysAndTheFolders) {
  auto r = run_program("--help", "XDG_CONFIG_HOME=/tmp/rebound-xdg-help XDG_CACHE_HOME=/tmp/rebound-xdg-cache HOME=/nonexistent-home");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& h = r.out;
  const size_t options = h.find("--trace"), scenes = h.find("Scenes (for --scene):"),
               env = h.find("Environment:"), keys = h.find("Keys:"), files = h.find("Files:"),
               folder = h.find("Settings folder: ");
  ASSERT_NE(options, std::string::npos) << h;
  ASSERT_NE(scenes, std::string::npos) << h;
  EXPECT_LT(options, scenes);
  EXPECT_LT(scenes, keys);
  EXPECT_LT(keys, env);
  EXPECT_LT(env, files);
  EXPECT_LT(files, folder);
  for (const char* word : {" 2Player", " 1Player", " MobilMenu", " Level10", " Level2", "REBOUND_DATA_DIR",
                           "XDG_CONFIG_HOME", "W A S D", "F11"})
    EXPECT_NE(h.find(word), std::string::npos) << word << "\n" << h;
  EXPECT_EQ(h.substr(folder, h.find_last_not_of('\n') + 1 - folder),
            "Settings folder: /tmp/rebound-xdg-help/rebound-tanks\n\nCache folder: /tmp/rebound-xdg-cache/rebound-tanks");
  // The options' values are named plainly, without the parser's notes.
  for (const char* note : {"TEXT", "UINT", "FLOAT", "INT:", "Excludes:", ":{"})
    EXPECT_EQ(h.find(note), std::string::npos) << note << "\n" << h;
  // A usage error shows the options without all that.
  r = run_program("--no-such-flag");
  EXPECT_EQ(r.err.find("Scenes (for --scene):"), std::string::npos) << r.err;
}
