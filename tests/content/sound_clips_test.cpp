// The game's code-made clips: each has its length, is heard, never clips,
// loops join cleanly and one-shots die away. Set REBOUND_SOUND_DIR to keep
// the rendered WAV files for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/sounds/Sounds.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace {

namespace snd = content::sounds;

float rms(const std::vector<float>& s, size_t from, size_t to) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / (to - from)));
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

struct Expected {
  const char* name;
  double seconds;
};

// Lengths fit what each sound accompanies and outlives: the laser under its
// 2 s beam, a shell's end in its last 0.5 s, the farewell in the pickup's
// last 0.8 s, a taken pickup's sound in the 1 s before it goes; the music in
// whole bars.
const Expected kClips[] = {
    {snd::kEngineIdle, 1.0},       {snd::kEngineDrive, 1.0},     {snd::kTankCollision, 0.5},
    {snd::kShotNormal, 0.32},      {snd::kShotBig, 0.85},        {snd::kMissileLaunch, 1.3},
    {snd::kMissileBeep, 0.35},     {snd::kLaser, 1.95},           {snd::kMagazineFull, 0.22},
    {snd::kExplosion1, 1.4},       {snd::kExplosion2, 1.6},      {snd::kExplosion3, 1.3},
    {snd::kExplosionBig, 2.3},     {snd::kExplosionSmall, 0.7},  {snd::kShellEndIce, 0.45},
    {snd::kShellEndDust, 0.45},    {snd::kShellEndForest, 0.45}, {snd::kTink, 0.18},
    {snd::kHit, 0.5},
    {snd::kHitArmoured, 1.1},      {snd::kHitIce, 0.5},          {snd::kHeal, 1.05},
    {snd::kPickupWeapon, 0.75},    {snd::kPickupSpeed, 0.9},     {snd::kBonusSpawn, 1.0},
    {snd::kBonusFarewell, 0.8},    {snd::kHeartSpawn, 1.2},      {snd::kIceTick, 0.12},
    {snd::kIceCrack, 0.9},         {snd::kUiClick, 0.07},        {snd::kMenuSwoosh, 0.42},
    {snd::kScore, 0.6},
    {snd::kDuelVictory, 2.9},      {snd::kGameOver, 3.2},        {snd::kWaveWon, 1.5},
    {snd::kMusicWinner, 16 * 60.0 / 140}, {snd::kMusicMenu, 32 * 60.0 / 112},
};

TEST(SoundClips, EveryClipHasItsLengthAndIsHeardWithoutClipping) {
  snd::make_all();
  std::vector<std::string> table;
  for (const Expected& e : kClips) table.emplace_back(e.name);
  EXPECT_EQ(table, snd::names()) << "the table must list every clip, in order";

  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    const rb::AudioClipPtr clip = snd::get(e.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), e.name);
    EXPECT_NEAR(clip->length(), e.seconds, 0.005);
    // The length is declared before the clip is made: it must be the one
    // the synthesiser gives, or the clip would be cut or padded.
    EXPECT_EQ(snd::make(e.name)->frame_count(), clip->frame_count());
    const auto& s = clip->samples();
    // The clip clamps to [-1, 1]; a peak short of 1 shows nothing was cut off.
    EXPECT_LT(peak(s), 0.98f);
    EXPECT_GT(peak(s), 0.4f);
    EXPECT_GT(rms(s, 0, s.size()), 0.03f) << "too quiet to hear in a match";
    double sum = 0;
    for (float v : s) sum += v;
    EXPECT_LT(std::fabs(sum / s.size()), 0.01) << "a DC offset thumps and wastes headroom";
  }
}

TEST(SoundClips, LoopsJoinWithoutAClickAndNeverDropOut) {
  int loops = 0;
  for (const std::string& name : snd::names()) {
    if (!snd::is_loop(name)) continue;
    ++loops;
    SCOPED_TRACE(name);
    const auto& s = snd::get(name)->samples();
    ASSERT_GT(s.size(), 1000u);
    // The step from the last sample back to the first must look like any
    // other step of the clip, not like an edge.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float typical_max = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), typical_max);
    // No fade at either end: a looping sound would dip every time round.
    // The beep is one blip and a pause by design.
    if (name == snd::kMissileBeep) continue;
    const float whole = rms(s, 0, s.size());
    const size_t edge = s.size() / 20;
    EXPECT_GT(rms(s, 0, edge), 0.25f * whole);
    EXPECT_GT(rms(s, s.size() - edge, s.size()), 0.25f * whole);
  }
  EXPECT_EQ(loops, 5);  // two engines, the missile's beep, two tunes
}

// Share of a one-second loop's energy between `low` and `high` Hz: the loop
// holds whole cycles, so its DFT bins fall on whole hertz.
double band_share(const std::vector<float>& s, int rate, int low, int high) {
  const double n = static_cast<double>(s.size());
  double total = 0;
  for (float v : s) total += static_cast<double>(v) * v;
  double band = 0;
  for (int k = low; k <= high; ++k) {
    const double w = 2 * M_PI * k * (static_cast<double>(rate) / n) / rate;
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      re += s[i] * std::cos(w * static_cast<double>(i));
      im -= s[i] * std::sin(w * static_cast<double>(i));
    }
    band += 2 * (re * re + im * im) / n;  // both halves of the spectrum
  }
  return total > 0 ? band / total : 0;
}

double dbfs(float v) { return 20 * std::log10(std::max(v, 1e-9f)); }

TEST(SoundClips, EnginesSitWhereSmallSpeakersPlayAndIdleUnderDriving) {
  const auto& idle = snd::get(snd::kEngineIdle)->samples();
  const auto& drive = snd::get(snd::kEngineDrive)->samples();
  const int rate = snd::get(snd::kEngineIdle)->sample_rate();
  ASSERT_EQ(idle.size(), static_cast<size_t>(rate)) << "a one-second loop";
  ASSERT_EQ(drive.size(), static_cast<size_t>(rate)) << "a one-second loop";
  // A drone under 80 Hz vanishes on a phone and tires on headphones.
  EXPECT_GT(band_share(idle, rate, 80, 400), 0.8);
  const double drive_low = band_share(drive, rate, 0, 79);
  EXPECT_LT(drive_low, 0.25);
  EXPECT_GT(band_share(drive, rate, 80, 400), 0.5) << "driving is still a low rumble, not a whine";
  const double idle_db = dbfs(rms(idle, 0, idle.size()));
  const double drive_db = dbfs(rms(drive, 0, drive.size()));
  EXPECT_LT(idle_db, drive_db - 3) << "standing still must sound quieter than driving";
  EXPECT_GT(idle_db, drive_db - 12) << "but still be heard";
}

TEST(SoundClips, OneShotsDieAwayBeforeTheirEnd) {
  for (const std::string& name : snd::names()) {
    if (snd::is_loop(name)) continue;
    SCOPED_TRACE(name);
    const auto& s = snd::get(name)->samples();
    // The sound itself has died away in the 40 ms before the closing 10 ms
    // fade: a clip cut off mid-sound is heard as chopped.
    const size_t ms = 22;
    EXPECT_LT(rms(s, s.size() - 50 * ms, s.size() - 10 * ms), 0.02f);
    EXPECT_LT(std::fabs(s.back()), 0.005f);
  }
}

TEST(SoundClips, LookupByNameAndTheExplosionVariants) {
  rb::log::capture(true);
  EXPECT_FALSE(snd::get("no_such_clip"));
  EXPECT_FALSE(snd::get("no_such_clip"));
  const std::string log = rb::log::captured();
  rb::log::capture(false);
  size_t mentions = 0;
  for (size_t at = log.find("no_such_clip"); at != std::string::npos; at = log.find("no_such_clip", at + 1))
    ++mentions;
  EXPECT_EQ(mentions, 1u) << log;
  EXPECT_FALSE(snd::is_loop("no_such_clip"));

  // Shared, made once: the backend keys its buffers on the clip.
  EXPECT_EQ(snd::get(snd::kHit), snd::get(snd::kHit));
  const struct {
    int index;
    const char* name;
  } variants[] = {{0, snd::kExplosion1}, {1, snd::kExplosion2}, {2, snd::kExplosion3},
                  {3, snd::kExplosion1}, {-1, snd::kExplosion3}, {7, snd::kExplosion2}};
  for (const auto& v : variants) EXPECT_EQ(snd::tank_explosion(v.index), snd::get(v.name)) << v.index;
}

uint32_t le(const std::vector<char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

TEST(SoundClips, RenderToWavFiles) {
  const char* keep = std::getenv("REBOUND_SOUND_DIR");
  const std::filesystem::path dir =
      keep && *keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "rebound-sound-test";
  std::filesystem::create_directories(dir);
  for (const std::string& name : snd::names())
    ASSERT_TRUE(rb::write_wav((dir / (name + ".wav")).string(), *snd::get(name))) << name;

  // Read one back: a header players accept and the samples as 16-bit values.
  const rb::AudioClipPtr clip = snd::get(snd::kShotNormal);
  std::ifstream in(dir / (std::string(snd::kShotNormal) + ".wav"), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44 + 2 * clip->frame_count());
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(le(bytes, 20, 2), 1u);   // PCM
  EXPECT_EQ(le(bytes, 22, 2), 1u);   // mono
  EXPECT_EQ(le(bytes, 24, 4), static_cast<uint32_t>(clip->sample_rate()));
  EXPECT_EQ(le(bytes, 34, 2), 16u);
  EXPECT_EQ(le(bytes, 40, 4), 2 * clip->frame_count());
  for (size_t i : {size_t{0}, clip->frame_count() / 7, clip->frame_count() / 2}) {
    const int16_t v = static_cast<int16_t>(le(bytes, 44 + 2 * i, 2));
    EXPECT_NEAR(v / 32767.0f, clip->samples()[i], 1.0f / 32000) << i;
  }
  if (!(keep && *keep)) std::filesystem::remove_all(dir);
}

TEST(SoundClips, WavWriteFailureIsReportedNotHidden) {
  rb::log::capture(true);
  const auto clip = rb::make_clip("x", 22050, std::vector<float>(10, 0.1f));
  EXPECT_FALSE(rb::write_wav("/nonexistent-folder/x.wav", *clip));
  EXPECT_NE(rb::log::captured().find("/nonexistent-folder/x.wav"), std::string::npos);
  rb::log::capture(false);
}

}  // namespace
