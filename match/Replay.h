#pragma once
// A recorded match: what it needs to be played again exactly (the game's
// version, the match scene, the autopilots, where the random numbers stood
// when it began, and every tick's input for both players), with the match's
// digest once a second so a playback can tell it went the same way.
//
// The file: "RBREPLAY", a format byte, the fields, the ticks (each only
// what changed since the one before, runs of unchanged ticks as a count),
// the digests, and a checksum of all of it. Compact without a compression
// library, and read the same way by every build of the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/MatchInput.h"

namespace Complete {

struct Replay {
  std::string version;            // the game version that recorded it
  std::string scene;              // the match scene, "2Player" or "1Player"
  std::string bots;               // the autopilots: "", "1", "2" or "both"
  uint64_t seed = 0, draws = 0;   // the random numbers' seed and draws at tick 0
  // How the match began. From the menu its scene opens at the end of a frame
  // that runs its first steps too, seconds into the run; a run that opens on
  // the match has them at the start of its first frame, clock at zero. Waits
  // count from the clock and physics steps fall on ticks by it, so a playback
  // opens its scene the same way and starts the clock from the same reading.
  // Files of the first format kept neither: opened before the first frame.
  bool opened_in_a_frame = false;
  double clock_time = 0, clock_fixed_time = 0, clock_accumulator = 0;
  std::vector<TickInput> ticks;
  std::vector<std::pair<long, uint64_t>> digests;  // (tick, the match's digest after it)

  static constexpr long kDigestEvery = 60;
  static constexpr size_t kMaxTicks = 60L * 60 * 60 * 4;  // four hours
  static constexpr size_t kMaxFileBytes = 32u << 20;
};

std::string encode_replay(const Replay& replay);
// False, with one line saying why in `why`, for bytes that are no replay,
// a damaged one or one cut short.
bool decode_replay(std::string_view bytes, Replay& out, std::string& why);
// The checksum a file ends with (8 bytes, least significant first) over
// everything before it.
uint64_t replay_checksum(std::string_view bytes);

}  // namespace Complete
