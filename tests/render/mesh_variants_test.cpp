// The mesh program's variants built ahead of their first draw (the browser
// builds all of them while loading): the list holds every variant a match
// asks for, and each one builds on this GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "GlFixture.h"
#include "platform/render/GlShaders.h"
#include "support/ProgramRun.h"

namespace {

class MeshVariants : public rbtest::GlTest {};

TEST_F(MeshVariants, EveryListedVariantBuildsAndNoneTwice) {
  const auto all = rb::gl::every_lit_variant();
  const std::set<unsigned> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size());
  const bool es = !rb::gl::is_desktop_gl();
  for (unsigned v : all) {
    ASSERT_LT(v, rb::gl::kLitVariants);
    rb::gl::LitProgram p;
    std::string error;
    EXPECT_TRUE(rb::gl::build_lit(es, v, p, error)) << "variant " << v << ": " << error;
    if (p.id) glDeleteProgram(p.id);
  }
}

// What the game really draws: the variants a night duel (torches, shadows,
// the kept arena layer) and a single-player game build on first use must
// all be on the list, or the browser would still build them mid-match.
TEST(MeshVariantsInPlay, TheListHoldsEveryVariantAMatchBuilds) {
  if (!std::filesystem::exists(rbtest::program_path())) GTEST_SKIP() << "the rebound-tanks program is not built";
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto store = std::filesystem::temp_directory_path() / ("rebound-variants-" + std::to_string(::getpid()));
  std::filesystem::create_directories(store);
  const auto all = rb::gl::every_lit_variant();
  const std::set<unsigned> listed(all.begin(), all.end());
  const std::regex built("mesh shader variant ([0-9]+) built");
  std::set<unsigned> seen;
  struct Run {
    const char* night;
    const char* scene;
  };
  for (const Run& run : {Run{"1", "2Player --bots both"}, Run{"0", "1Player --bots 1"}}) {
    std::ofstream(store / "settings.json") << "{\"night_mode\": " << run.night << ", \"ads_off\": 1}";
    const auto r = rbtest::run_program(std::string("--mute --scene ") + run.scene +
                                       " --seed 2 --size 480x270 --frames 300 --log-level debug",
                                       "", store);
    if (r.status == 1 && r.err.find("cannot start the game in a window") != std::string::npos)
      GTEST_SKIP() << "no display or GL here";
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::sregex_iterator m(r.err.begin(), r.err.end(), built), end; m != end; ++m)
      seen.insert(static_cast<unsigned>(std::stoul((*m)[1])));
  }
  std::filesystem::remove_all(store);
  EXPECT_GT(seen.size(), 10u);  // the log line is still there
  for (unsigned v : seen) EXPECT_TRUE(listed.count(v)) << "variant " << v << " is built on first use only";
}

}  // namespace
