// The window fits the screen it opens on and comes back as the player left
// it: a first window too big for a small screen opens at the largest 16:9
// size that fits, the size and the full-screen choice are kept in the
// settings, and a kept size the screen can no longer hold is fitted again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/PrivateXServer.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

struct PngSize {
  uint32_t width = 0, height = 0;
};
PngSize png_size(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  const auto be = [&](int at) { return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]; };
  return in ? PngSize{be(16), be(20)} : PngSize{};
}

nlohmann::json settings_in(const fs::path& store) {
  return nlohmann::json::parse(rbtest::slurp(store / "settings.json"), nullptr, false);
}
void keep_settings(const fs::path& store, const nlohmann::json& j) { std::ofstream(store / "settings.json") << j.dump(); }

class WindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!rbtest::have_xvfb()) GTEST_SKIP() << "no Xvfb here";
    ASSERT_FALSE(x_.display.empty()) << "Xvfb did not start";
    store_ = fs::temp_directory_path() / ("rebound-window-" + std::to_string(::getpid()));
    fs::remove_all(store_);
    fs::create_directories(store_);
  }
  void TearDown() override { fs::remove_all(store_); }
  // A short windowed run on the small screen; the picture's size, when asked for one.
  PngSize run(const std::string& args, bool screenshot) {
    const fs::path shot = store_ / "shot.png";
    fs::remove(shot);
    const auto r = rbtest::run_program(args + " --mute --frames 3" + (screenshot ? " --screenshot " + shot.string() : ""),
                                       "DISPLAY=" + x_.display, store_);
    EXPECT_EQ(r.status, 0) << r.err;
    return screenshot ? png_size(shot) : PngSize{};
  }
  rbtest::PrivateXServer x_{"1024x600x24"};
  fs::path store_;
};

}  // namespace

TEST_F(WindowPlacement, OpensInsideTheScreenAndComesBackAsLeft) {
  // The first window, 1280x720, does not fit 1024x600: 16:9 inside it.
  PngSize s = run("", true);
  EXPECT_EQ(s.width, 1024u);
  EXPECT_EQ(s.height, 576u);
  EXPECT_FALSE(settings_in(store_).contains("window_width")) << "a screenshot's window is not the player's";

  // A plain run keeps the window it had.
  run("", false);
  nlohmann::json kept = settings_in(store_);
  EXPECT_EQ(kept.value("window_width", 0), 1024);
  EXPECT_EQ(kept.value("window_height", 0), 576);
  EXPECT_EQ(kept.value("fullscreen", -1), 0);

  const struct {
    int width, height;
    uint32_t expected_width, expected_height;
  } kept_sizes[] = {
      {800, 500, 800, 500},     // fits: opened as it was left, whatever its shape
      {3000, 2000, 1024, 576},  // from a bigger screen: fitted again
      {20, 20, 1024, 576},      // damaged: the default, fitted
  };
  for (const auto& c : kept_sizes) {
    kept["window_width"] = c.width;
    kept["window_height"] = c.height;
    keep_settings(store_, kept);
    s = run("", true);
    EXPECT_EQ(s.width, c.expected_width) << c.width << "x" << c.height;
    EXPECT_EQ(s.height, c.expected_height) << c.width << "x" << c.height;
  }

  // A size asked for on the command line is taken as it is, and kept.
  EXPECT_EQ(run("--size 1200x700", true).width, 1200u);
  run("--size 640x360", false);
  EXPECT_EQ(settings_in(store_).value("window_width", 0), 640);

  // The full-screen choice: kept, and the command line wins over it.
  run("--fullscreen", false);
  kept = settings_in(store_);
  EXPECT_EQ(kept.value("fullscreen", -1), 1);
  EXPECT_EQ(kept.value("window_width", 0), 640) << "the size in a window stays for leaving full screen";
  s = run("", true);
  EXPECT_EQ(s.width, 1024u);
  EXPECT_EQ(s.height, 600u) << "full screen again";
  EXPECT_EQ(run("--windowed", true).width, 640u);
}
