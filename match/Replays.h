#pragma once
// Every match the game plays is recorded, and any recording can be played
// again. Recording hears each tick through MatchInput's observer; playing
// feeds the match through its source, puts the random numbers back where
// they stood at the start and checks the digests the recording kept.
// Files go only into the folder given (the settings folder's `replays/`),
// under names made here ("match-000042.rbreplay"), the last 20 kept.
#include <optional>
#include <string>

#include "match/Replay.h"

namespace Complete {

class Replays {
 public:
  static constexpr int kKept = 20;

  // Records every match from now on, stamped with `version` and `bots`, and
  // keeps the files in `folder` (empty: in memory only).
  static void record(const std::string& folder, const std::string& version, const std::string& bots);
  // The match just played, or the one being played: for WATCH REPLAY.
  static const Replay* last();

  // Feeds the next match scene from `replay` (loading it is the caller's).
  static void play(Replay replay);
  static bool playing();
  // Every recorded tick has been played.
  static bool finished();
  static long played();  // ticks of the replay played so far
  static long length();
  // Back to live play (and recording).
  static void stop();

  // Speed of a playback, in ticks for each tick real time asks for: 1, 2
  // or 4, or 0 for paused; step() runs one tick while paused.
  static int speed();
  static void set_speed(int ticks_per_tick);
  static bool take_step();
  static void step();

  // The file a recording was last saved to (empty: none yet).
  static std::string last_file();
  // Keeps `replay` in the recordings' folder under `name` (a file name the
  // game makes, no folder), beside the numbered files and not counted among
  // them. The path written; empty with no folder, or after a log line.
  static std::string keep(const Replay& replay, const std::string& name);
};

}  // namespace Complete
