// The music and effects volumes change what the player hears: the program
// plays through OpenAL Soft's file output (its "wave" driver) and the
// recording's level follows the stored volume, at once and on its own bus;
// the SOUND switch still silences everything. Needs a display (the test
// suite runs under a virtual X server); skipped without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// RMS of a WAV file's samples after the first `skip` seconds (16-bit or
// 32-bit float, any channel count); -1 when it cannot be read.
double wav_rms(const fs::path& file, double skip) {
  const std::string bytes = rbtest::slurp(file);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
  auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
  unsigned format = 0, channels = 0, bits = 0, rate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = u32(at + 4), body = at + 8;
    if (id == "fmt " && body + 16 <= bytes.size()) {
      format = u16(body);
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
      if (format == 0xFFFE && body + 26 <= bytes.size()) format = u16(body + 24);  // extensible: the sub-format
    } else if (id == "data" && channels && rate) {
      const size_t frame = channels * bits / 8, end = std::min(bytes.size(), body + size);
      double sum = 0;
      size_t n = 0;
      for (size_t s = body + static_cast<size_t>(skip * rate) * frame; s + bits / 8 <= end; s += bits / 8, ++n) {
        double v = 0;
        if (format == 1 && bits == 16) v = static_cast<int16_t>(u16(s)) / 32768.0;
        else if (format == 3 && bits == 32) {
          float f;
          std::memcpy(&f, bytes.data() + s, 4);
          v = f;
        } else {
          return -1;
        }
        sum += v * v;
      }
      return n ? std::sqrt(sum / static_cast<double>(n)) : -1;
    }
    at = body + size + (size & 1);
  }
  return -1;
}

class VolumeMix : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open the window on";
    dir_ = fs::temp_directory_path() / ("rebound-mix-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // The level heard while the program runs `args` with these settings.
  double heard(const std::string& settings, const std::string& args, double skip) {
    const fs::path store = dir_ / ("store" + std::to_string(runs_)), wav = dir_ / ("out" + std::to_string(runs_) + ".wav");
    const fs::path conf = dir_ / ("alsoft" + std::to_string(runs_) + ".conf");
    ++runs_;
    fs::create_directories(store);
    std::ofstream(store / "settings.json") << settings;
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    const auto r = rbtest::run_program("--log-level warn --no-ads " + args,
                                       "ALSOFT_CONF=" + conf.string() + " ALSOFT_DRIVERS=wave", store);
    EXPECT_EQ(r.status, 0) << r.err;
    return wav_rms(wav, skip);
  }
  fs::path dir_;
  int runs_ = 0;
};

TEST_F(VolumeMix, EachVolumeScalesItsOwnSoundsAndSoundOffSilencesAll) {
  // The settings page, once its page sounds are over: the menu's music alone.
  const fs::path script = dir_ / "settings.txt";
  std::ofstream(script) << "0.8 tap DownArrow\n0.9 tap DownArrow\n1.0 tap Return\n";
  const std::string menu = "--input " + script.string() + " --seconds 5";
  const double music_full = heard(R"({"volume_music": 100})", menu, 2.5);
  ASSERT_GT(music_full, 0.001) << "nothing was recorded";
  EXPECT_NEAR(heard(R"({"volume_music": 30})", menu, 2.5) / music_full, 0.3, 0.05);
  // Effects leave the music alone; out of range reads as full volume.
  EXPECT_NEAR(heard(R"({"volume_effects": 0})", menu, 2.5) / music_full, 1.0, 0.05);
  EXPECT_NEAR(heard(R"({"volume_music": 250})", menu, 2.5) / music_full, 1.0, 0.05);
  EXPECT_LT(heard(R"({"volume_music": 100, "sounds_close": 1})", menu, 2.5), music_full * 0.01);

  // A duel is engines, shots and bounces: the effects. Below the mix
  // limiter's reach (at full volume a busy duel is held under the ceiling)
  // the level follows the volume.
  const std::string duel = "--scene 2Player --bots both --seed 3 --seconds 4";
  const double effects_half = heard(R"({"volume_effects": 50})", duel, 0.5);
  ASSERT_GT(effects_half, 0.001);
  EXPECT_NEAR(heard(R"({"volume_effects": 25})", duel, 0.5) / effects_half, 0.5, 0.1);
  EXPECT_LT(heard(R"({"volume_effects": 0})", duel, 0.5), effects_half * 0.01);
}

}  // namespace
