// The `rebound` program as a user runs it: flags, exit codes, the event log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"

using rbtest::run_program;

TEST(CommandLine, HeadlessRunPrintsSceneLoadedAndExitsZero) {
  auto r = run_program("--headless --seconds 2 --events -");
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = rbtest::json_lines(r.out);
  ASSERT_FALSE(lines.empty()) << r.out;
  EXPECT_EQ(lines[0]["event"], "scene_loaded");
  EXPECT_TRUE(lines[0].contains("frame"));
  EXPECT_TRUE(lines[0].contains("t"));
  EXPECT_TRUE(lines[0].contains("name"));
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

  const auto script = std::filesystem::temp_directory_path() / "rebound-bad-script.txt";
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
