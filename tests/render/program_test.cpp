// The `rebound-tanks` program's windowed run, seen from outside: screenshots of
// the demo scene, and a clear failure where there is no display.
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The window has no depth buffer of its own: the scene is drawn into an
// image and copied in, the interface straight into the window. The picture
// must be the one drawn straight into a window that has depth: the kept
// arena picture, what moves over it, the shadows and the interface.
TEST_F(ProgramTest, AScreenshotThroughTheFrameImageMatchesOneDrawnStraightIntoTheWindow) {
  ScopedEnv env("SDL_VIDEODRIVER", driver());
  struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
  };
  auto shoot = [](const std::string& scene, const std::string& extra, Shot& shot) {
    const auto png = std::filesystem::temp_directory_path() /
                     ("rebound-depth-" + std::to_string(::getpid()) + (extra.empty() ? "" : "-direct") + ".png");
    const auto r = rbtest::run_program("--mute --scene " + scene + " --bots both --seed 3 --size 480x270 --frames 90 " +
                                       extra + " --screenshot " + png.string());
    if (r.status == 1 && r.err.find("cannot start the game in a window") != std::string::npos) return false;
    EXPECT_EQ(r.status, 0) << r.err;
    int n = 0;
    unsigned char* px = stbi_load(png.string().c_str(), &shot.w, &shot.h, &n, 4);
    if (px) shot.px.assign(px, px + static_cast<size_t>(shot.w) * shot.h * 4);
    stbi_image_free(px);
    std::filesystem::remove(png);
    return true;
  };
  for (const char* scene : {"2Player", "1Player"}) {
    Shot through, direct;
    if (!shoot(scene, "", through) || !shoot(scene, "--window-depth", direct)) GTEST_SKIP() << "no display or GL here";
    ASSERT_EQ(through.w, 480) << scene;
    ASSERT_EQ(through.h, 270) << scene;
    ASSERT_EQ(through.px.size(), direct.px.size()) << scene;
    // Blending into the two kinds of framebuffer may round a channel the
    // other way; anything more is a different picture.
    int off = 0, worst = 0;
    for (size_t i = 0; i < through.px.size(); ++i) {
      const int d = std::abs(static_cast<int>(through.px[i]) - static_cast<int>(direct.px[i]));
      worst = std::max(worst, d);
      if (d > 0) ++off;
    }
    EXPECT_LE(worst, 1) << scene << ": " << off << " channels differ";
    EXPECT_LT(off, static_cast<int>(through.px.size()) / 100) << scene;
  }
}

TEST_F(ProgramTest, WithoutADisplayTheWindowedRunSaysSoInOneLineAndFails) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  // Asked for X, and left to SDL's own choice, which falls back on a driver
  // that draws nowhere (the game ran unseen).
  for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(driver ? driver : "SDL's choice");
    ScopedEnv env("SDL_VIDEODRIVER", driver);
    const auto r = rbtest::run_program("--mute --scene render-demo --frames 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("rebound-tanks: cannot start the game in a window: no display"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The simulation needs no display at all.
  const auto headless = rbtest::run_program("--headless --scene render-demo --frames 30");
  EXPECT_EQ(headless.status, 0) << headless.err;
}

TEST_F(ProgramTest, FrameStatsOfAWindowedRunCountWhatWasDrawn) {
  ScopedEnv env("SDL_VIDEODRIVER", driver());
  const auto file = std::filesystem::temp_directory_path() / ("rebound-frames-" + std::to_string(::getpid()));
  // A pretend 60 Hz display runs one tick a frame, so 20 ticks are 20 frames.
  const auto r = rbtest::run_program("--mute --scene render-demo --size 320x180 --frames 20 --display-rate 60 --frame-stats " +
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
