// The `rebound-tanks` program's windowed run, seen from outside: screenshots of
// the demo scene, and a clear failure where there is no display.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(rbtest::program_path())) GTEST_SKIP() << "the rebound-tanks program is not built";
  }
  // Without an X server, SDL's offscreen driver gives the same software GL.
  static const char* driver() { return std::getenv("DISPLAY") ? nullptr : "offscreen"; }
};

TEST_F(ProgramTest, DemoScreenshotIsTheAskedSizeAndLooksLikeAScene) {
  ScopedEnv env("SDL_VIDEODRIVER", driver());
  const auto png = std::filesystem::temp_directory_path() / ("rebound-shot-" + std::to_string(::getpid()) + ".png");
  const auto r = rbtest::run_program("--mute --scene render-demo --size 640x360 --frames 30 --screenshot " +
                                     png.string());
  if (r.status == 1 && r.err.find("cannot start the game in a window") != std::string::npos)
    GTEST_SKIP() << "no display or GL here: " << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  // Not blank and not a test pattern: many colours, none taking the whole frame.
  std::map<uint32_t, int> counts;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = px + i * 4;
    ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
  }
  int biggest = 0;
  for (auto& [c, k] : counts) biggest = std::max(biggest, k);
  EXPECT_GT(counts.size(), 200u);
  EXPECT_LT(biggest, w * h / 2);
  stbi_image_free(px);
  std::filesystem::remove(png);
}

TEST_F(ProgramTest, WithoutADisplayTheWindowedRunSaysSoInOneLineAndFails) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv env("SDL_VIDEODRIVER", "x11");
  const auto r = rbtest::run_program("--mute --scene render-demo --frames 5");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("rebound-tanks: cannot start the game in a window: no display"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // The simulation needs no display at all.
  const auto headless = rbtest::run_program("--headless --scene render-demo --frames 30");
  EXPECT_EQ(headless.status, 0) << headless.err;
}

TEST_F(ProgramTest, FrameStatsOfAWindowedRunCountWhatWasDrawn) {
  ScopedEnv env("SDL_VIDEODRIVER", driver());
  const auto file = std::filesystem::temp_directory_path() / ("rebound-frames-" + std::to_string(::getpid()));
  const auto r = rbtest::run_program("--mute --scene render-demo --size 320x180 --frames 20 --frame-stats " +
                                     file.string());
  if (r.status == 1 && r.err.find("cannot start the game in a window") != std::string::npos)
    GTEST_SKIP() << "no display or GL here";
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(rbtest::slurp(file));
  std::filesystem::remove(file);
  EXPECT_EQ(j["mode"], "windowed");
  EXPECT_EQ(j["frames"], 19);
  EXPECT_GT(j["draws"]["median"].get<double>(), 0);
  EXPECT_GT(j["triangles"]["median"].get<double>(), j["draws"]["median"].get<double>());
  EXPECT_GT(j["first_present_ms"].get<double>(), 0);
  EXPECT_LE(j["work_ms"]["median"].get<double>(), j["frame_ms"]["median"].get<double>());
}

TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  ScopedEnv env("SDL_VIDEODRIVER", driver());
  const auto r = rbtest::run_program("--mute --scene render-demo --size 320x180 --frames 2 --screenshot "
                                     "/nonexistent-folder/shot.png");
  if (r.status == 1 && r.err.find("cannot start the game in a window") != std::string::npos)
    GTEST_SKIP() << "no display or GL here";
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("could not write /nonexistent-folder/shot.png"), std::string::npos) << r.err;
}

}  // namespace
