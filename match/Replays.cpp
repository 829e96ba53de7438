/*
 * Records matches tick by tick, saves them as numbered files and feeds a recording back into the
 * match. One Keeper, created on first use, holds all the state and serves MatchInput as observer
 * and, during a playback, as input source too. The start of a match either opens a new recording
 * or restores the random numbers and clock of the one being played. Each tick then adds input to
 * the recording or is checked against it, and the end of the match saves what was recorded.
 */
#include "match/Replays.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/MatchInput.h"
#include "match/MatchDigest.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/BrowserStorage.h"
#include "platform/store/TemporaryFile.h"

namespace Complete {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "match-";
constexpr const char* kSuffix = ".rbreplay";

// The number in a name this folder's files are given, or -1.
long number_of(const std::string& name) {
  const size_t p = std::char_traits<char>::length(kPrefix), s = std::char_traits<char>::length(kSuffix);
  // Exactly six digits must stand between prefix and suffix: "match-000042.rbreplay" gives 42,
  // while "match-42.rbreplay" fails on its length.
  if (name.size() != p + 6 + s || name.compare(0, p, kPrefix) != 0 || name.compare(p + 6, s, kSuffix) != 0) return -1;
  long n = 0;
  for (size_t i = p; i < p + 6; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// Written aside and renamed over, so a reader never sees half a file.
bool write_file(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::string tmp;
  const int fd = rb::create_temporary(path, tmp);
  bool ok = fd >= 0;
  if (ok) {
    size_t at = 0;
    while (ok && at < bytes.size()) {
      // One write may take only part of the bytes, so `at` moves on by what was taken and the loop
      // sends the rest. An interrupted call is repeated from the same place.
      const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) at += static_cast<size_t>(n);
    }
    // close() stands first so that it runs even after a failed write, and its own error also
    // counts as a failure.
    ok = ::close(fd) == 0 && ok;
    if (ok) fs::rename(tmp, path, ec);
    ok = ok && !ec;
    if (!ok) fs::remove(tmp, ec);
  }
  if (!ok) rb::log::warn("replays: ", path, " could not be written; this match is not kept");
  return ok;
}

// Writes `bytes` as the next file of `folder`, after removing the oldest
// so that kKept remain. The path written, or empty after a log line.
std::string save(const std::string& folder, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::vector<std::pair<long, fs::path>> kept;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const long n = number_of(e.path().filename().string());
    if (n >= 0 && e.is_regular_file(ec) && !e.is_symlink(ec)) kept.emplace_back(n, e.path());
  }
  if (ec) {
    rb::log::warn("replays: the folder ", folder, " cannot be read (", ec.message(), "); this match is not kept");
    return {};
  }
  std::sort(kept.begin(), kept.end());
  // One past the highest number present, so gaps are not filled: files 3 and 7 give 8.
  const long next = kept.empty() ? 1 : (kept.back().first + 1) % 1000000;
  // Makes room for the file about to be written: with 20 there, the lowest number goes, 19 stay
  // and the new one makes 20.
  while (kept.size() >= static_cast<size_t>(Replays::kKept)) {
    fs::remove(kept.front().second, ec);
    kept.erase(kept.begin());
  }
  char name[32];
  std::snprintf(name, sizeof name, "%s%06ld%s", kPrefix, next, kSuffix);
  const std::string path = (fs::path(folder) / name).string();
  if (!write_file(path, bytes)) return {};
  rb::keep_files_in_browser();
  return path;
}

// A set `playing` takes precedence throughout: input then comes from it, ticks are compared
// instead of stored, and no recording is opened. Otherwise `current` grows with the match and
// moves to `last` when the match is over.
class Keeper final : public TickInputSource, public TickInputObserver {
 public:
  std::string folder, version, bots;
  bool recording_on = false;
  std::optional<Replay> current;  // being recorded
  std::optional<Replay> last;     // the last finished recording
  std::string last_file;

  std::optional<Replay> playing;
  long played = 0;
  // Limits the report to the first difference of a playback; later ones would only follow from it.
  bool desync_told = false;
  int speed = 1;
  bool step = false;

  // Source side (playback).
  void match_begins() override {
    if (playing) {
      // Where the random numbers stood when the recording began.
      rb::Random::seed(playing->seed);
      // Seeding alone goes back to the first number, so the numbers already used are drawn and
      // dropped: with 3 draws recorded, the match gets the fourth next.
      for (uint64_t i = 0; i < playing->draws; ++i) rb::Random::next_u32();
      // And the clock where it stood.
      rb::Time::State& clock = rb::Time::state();
      clock.time = playing->clock_time;
      clock.fixed_time = playing->clock_fixed_time;
      clock.accumulator = playing->clock_accumulator;
      played = 0;
      desync_told = false;
      // A playback is not itself recorded, and used_tick() must find no half-finished recording
      // once it ends.
      current.reset();
      return;
    }
    if (!recording_on) return;
    // Starts from an empty recording; one still open from a match that never reported its end is
    // dropped here.
    current = Replay{};
    current->version = version;
    current->scene = rb::SceneManager::active_scene_name();
    current->bots = bots;
    current->seed = rb::Random::current_seed();
    current->draws = rb::Random::draws();
    const rb::Time::State& clock = rb::Time::state();
    current->opened_in_a_frame = rb::Time::frame_count() > 0;
    current->clock_time = clock.time;
    current->clock_fixed_time = clock.fixed_time;
    current->clock_accumulator = clock.accumulator;
  }
  TickInput input_for(long tick) override {
    // Ticks outside the recording get a default TickInput, so a match that runs on past the last
    // recorded tick still has an input to use.
    if (!playing || tick < 0 || tick >= static_cast<long>(playing->ticks.size())) return {};
    return playing->ticks[static_cast<size_t>(tick)];
  }

  // Observer side.
  void used_tick(long tick, const TickInput& used) override {
    // Counted in finished ticks, so the first checkpoint is tick 59, the next 119.
    const bool checkpoint = (tick + 1) % Replay::kDigestEvery == 0;
    if (playing) {
      played = tick + 1;
      if (checkpoint) check(tick);
      // Equality, not >=, so the event is written on the tick that completes the recording and not
      // again on the ticks after it.
      if (played == static_cast<long>(playing->ticks.size()))
        rb::EventLog::emit("replay_end", {{"ticks", played}, {"same", !desync_told}});
      return;
    }
    // At the limit the recording stops growing but is not thrown away: the ticks up to there are
    // still saved when the match is over.
    if (!current || current->ticks.size() >= Replay::kMaxTicks) return;
    current->ticks.push_back(used);
    // Taken at the same point of the tick as check() takes its own, which is what makes the two
    // digests comparable.
    if (checkpoint) current->digests.emplace_back(tick, match_digest());
  }
  void match_over(long) override {
    // A match left for its own replay is kept first.
    if (!current || current->ticks.empty()) return;
    last = std::move(current);
    // A moved-from optional still counts as holding a value, so without this the finished match
    // would look like one still being recorded.
    current.reset();
    // A failed save leaves last_file empty rather than naming the match before.
    if (!folder.empty()) last_file = save(folder, encode_replay(*last));
  }

  // Compares the match with the digest recorded for this tick. A tick the recording has no digest
  // for passes without a verdict.
  void check(long tick) {
    for (const auto& [at, digest] : playing->digests) {
      if (at != tick) continue;
      if (digest != match_digest() && !desync_told) {
        desync_told = true;
        rb::EventLog::emit("replay_desync", {{"tick", tick}});
        rb::log::warn("replay: the match went another way than recorded at tick ", tick);
      }
      return;
    }
  }
};

Keeper& K() {
  // Never deleted, because MatchInput keeps a plain pointer to it and may outlast any static
  // object's destruction.
  static Keeper* k = new Keeper;
  return *k;
}

// Recording goes beside whatever else hears the match; a playback feeds it.
void hook() {
  Keeper& k = K();
  MatchInput::set_recorder(&k);
  // Once playback ends, the source is cleared only if it is still the Keeper, so a source set by
  // other code stays in place.
  if (k.playing) MatchInput::set_source(&k);
  else if (MatchInput::source() == &k) MatchInput::set_source(nullptr);
}

}  // namespace

void Replays::record(const std::string& folder, const std::string& version, const std::string& bots) {
  Keeper& k = K();
  k.folder = folder;
  k.version = version;
  k.bots = bots;
  // Read only in match_begins(), so a match already under way is not recorded from its middle.
  k.recording_on = true;
  hook();
}

// The pointer leads into the Keeper's own storage and holds only until that recording is replaced
// or reset, for example by play(), stop() or the end of a match. Copy the replay to keep it
// longer.
const Replay* Replays::last() {
  Keeper& k = K();
  if (k.playing) return &*k.playing;
  if (k.current && !k.current->ticks.empty()) return &*k.current;  // the match on screen
  return k.last ? &*k.last : nullptr;
}

void Replays::play(Replay replay) {
  Keeper& k = K();
  // The replay came in by value, so passing *last() works even when that is the very recording
  // replaced here. Seed and clock are not touched until match_begins().
  k.playing = std::move(replay);
  k.played = 0;
  k.speed = 1;
  k.step = false;
  hook();
}

bool Replays::playing() { return K().playing.has_value(); }
bool Replays::finished() {
  const Keeper& k = K();
  // A replay without ticks is finished at once; with none playing the answer is false.
  return k.playing && k.played >= static_cast<long>(k.playing->ticks.size());
}
long Replays::played() { return K().played; }
long Replays::length() { return K().playing ? static_cast<long>(K().playing->ticks.size()) : 0; }

void Replays::stop() {
  Keeper& k = K();
  // Speed and the count of played ticks keep their last values until the next play() resets them.
  k.playing.reset();
  hook();
}

int Replays::speed() { return K().speed; }
// Any other number falls back to real time: 3 gives 1.
void Replays::set_speed(int s) { K().speed = s == 0 || s == 1 || s == 2 || s == 4 ? s : 1; }
void Replays::step() { K().step = true; }
// Hands over the request and clears it. It is a flag, not a count, so two step() calls before one
// take_step() run a single tick.
bool Replays::take_step() {
  Keeper& k = K();
  const bool s = k.step;
  k.step = false;
  return s;
}

std::string Replays::last_file() { return K().last_file; }

std::string Replays::keep(const Replay& replay, const std::string& name) {
  const Keeper& k = K();
  // Refuses names that would lead out of the folder or be hidden, without a log line. A file
  // already there under an accepted name is replaced.
  if (k.folder.empty() || name.empty() || name.find('/') != std::string::npos || name[0] == '.') return {};
  std::error_code ec;
  fs::create_directories(k.folder, ec);
  const std::string path = (fs::path(k.folder) / name).string();
  if (!write_file(path, encode_replay(replay))) return {};
  rb::keep_files_in_browser();
  return path;
}

}  // namespace Complete
