#pragma once
// The command line of the `rebound-tanks` program.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/OnlineOptions.h"

namespace rebound {

// How long a run may be asked to last: about eleven and a half days of game
// time, so every frame count fits with room to spare.
inline constexpr double kMaxSeconds = 1000000;
inline constexpr uint64_t kMaxFrames = 60000000;  // kMaxSeconds at 60 frames a second

struct Options {
  bool headless = false;
  std::string scene;            // empty: the start-up scene
  std::optional<double> seconds;
  std::optional<long> frames;
  uint64_t seed = 0;
  bool seed_given = false;
  std::string input_file;
  std::string events_file;
  std::string store_dir;
  std::string log_level = "info";
  std::string bots;             // "", "1", "2" or "both"
  std::string bot_skill;        // "", "beginner", "1", "2" or "3"
  bool mute = false;
  bool no_ads = false;
  bool fullscreen = false;
  bool windowed = false;
  std::string size;             // "WxH"
  int width = 1280, height = 720;
  std::string screenshot;
  bool window_depth = false;     // draw into a window with a depth buffer of its own
  std::string render_scale;      // "auto", or a share of the window from 0.5 to 1; empty: auto, 1 for screenshots
  float render_scale_value = 0;  // from it: 0 chosen from the frame times
  std::string frame_stats_file;  // empty: none
  double trace = 0;             // seconds between "snapshot" events; 0: none
  std::string replay_file;      // play this recorded match instead
  long digest_every = 0;        // > 0: a "digest" event every this many ticks
  int display_rate = 0;         // > 0: pretend the display runs at this rate (tests)
  OnlineOptions online;
};

struct ParseOutcome {
  bool run = false;      // false: exit with `status` (help, version, bad usage)
  int status = 0;
  Options options;
};

// `scenes` lists the scene names for --help (none when not given).
using SceneLister = std::function<std::vector<std::string>()>;
ParseOutcome parse_command_line(int argc, char** argv, const SceneLister& scenes = {});

}  // namespace rebound
