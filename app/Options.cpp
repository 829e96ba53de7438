/*
 * Turns argv into a ParseOutcome in two passes. First CLI11 fills the Options fields bound to the
 * options and runs their validators; then the code after the parse handles what those validators
 * leave over and derives seed_given, render_scale_value, width and height. Every early return
 * leaves run false, with status 0 after help or version and 2 after bad usage, and the caller
 * exits with that status. The two passes share whole_number, so frame counts, seeds and window
 * sides follow one rule for digits and overflow.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/HelpText.h"
#include "platform/store/Store.h"

namespace rebound {

namespace {

// Digits only: no sign, exponent or base prefix, so nothing is wrapped,
// rounded or read as something else on the way in.
bool whole_number(const std::string& text, uint64_t max, uint64_t& out) {
  // Without this test an empty text would skip the loop and pass as 0.
  if (text.empty()) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before the multiplication, so v * 10 + digit can neither wrap nor exceed max. With
    // max 16384, "16385" arrives here with v = 1638 and digit 5: (16384 - 5) / 10 is 1637, so it
    // is refused; with a last digit of 4 the quotient is 1638 and it passes. max must be at least
    // 9, or max - digit could wrap below zero.
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  // Written only on success; a refused text leaves the caller's value as it was.
  out = v;
  return true;
}

// CLI11 takes an empty string from a validator as success and other text as the error to show. hi
// is enforced inside whole_number, so only lo is compared here. The lambda copies its captures
// because the validator outlives this call.
CLI::Validator whole_between(uint64_t lo, uint64_t hi) {
  const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) {
        uint64_t v = 0;
        if (!whole_number(text, hi, v) || v < lo) return "\"" + text + "\" is not " + range;
        return std::string();
      },
      "(" + range + ")");
}

CLI::Validator seconds_between(double hi) {
  // The cast to long keeps the message at "1000000"; to_string of a double would add six decimals.
  const std::string range = "a number of seconds above 0 and at most " + std::to_string(static_cast<long>(hi));
  return CLI::Validator(
      [hi, range](std::string& text) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // An empty text needs its own test, since strtod stops at once on the terminator and looks
        // finished. A unit left at the end, as in "5s", stops it before the terminator. strtod
        // also reads "nan" and "inf", and turns "1e400" into infinity; isfinite refuses these.
        if (text.empty() || !end || *end != '\0' || !std::isfinite(v) || v <= 0 || v > hi)
          return "\"" + text + "\" is not " + range;
        return std::string();
      },
      "(" + range + ")");
}

std::string store_help() {
  const std::string folder = rb::Store::default_folder();
  return "Folder of the stored settings (default: " +
         (folder.empty() ? std::string("none, as HOME is not set; settings then last only while the game runs")
                         : folder) +
         ")";
}

}  // namespace

ParseOutcome parse_command_line(int argc, char** argv, const SceneLister& scenes) {
  ParseOutcome out;
  // Options below are bound to fields of `out` by reference, so it must stay in place until parse
  // has filled them.
  Options& o = out.options;
  CLI::App app{"Rebound Tanks: an arcade tank battle seen from above.", "rebound-tanks"};
  // Made only for --help (a usage error shows the options alone): listing
  // the scenes means registering them.
  bool asked_for_help = false;
  app.footer([&scenes, &asked_for_help] {
    if (!asked_for_help) return std::string();
    return help_footer(scenes ? scenes() : std::vector<std::string>{}, rb::Store::default_folder(),
                       rb::Store::default_cache_folder());
  });
  app.formatter(plain_help_formatter());
  app.set_version_flag("--version", std::string("rebound-tanks ") + REBOUND_VERSION);
  app.add_flag("--headless", o.headless, "Simulate with no window and no sound, at a fixed 1/60 s frame time");
  app.add_option("--scene", o.scene, "First scene to load (default: the start-up scene)")->option_text("NAME");
  // The pointer is kept because --frames names this option in excludes, so --seconds has to be
  // added first. CLI11 records the exclusion on both options, so their order on the command line
  // does not matter.
  auto* secs = app.add_option("--seconds", o.seconds,
                              "Stop after this many seconds of game time (above 0, at most 1000000; not with --frames)")
                   ->check(seconds_between(kMaxSeconds))
                   ->option_text("SECONDS");
  app.add_option("--frames", o.frames,
                 "Stop after this many frames (ticks of 1/60 s of game time; 1 to 60000000; not with --seconds)")
      ->check(whole_between(1, kMaxFrames))
      ->excludes(secs)
      ->option_text("N");
  app.add_option("--seed", o.seed, "Seed of the random numbers, for a repeatable run (0 to 18446744073709551615)")
      ->check(whole_between(0, UINT64_MAX))
      ->option_text("N");
  // A missing file is reported as a usage error during the parse, before any of the game is set
  // up.
  app.add_option("--input", o.input_file, "Scripted input: a file of timed events, at most 1 MiB")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  app.add_option("--events", o.events_file, "Write the event log (JSON Lines) to FILE, or - for standard output")
      ->option_text("FILE");
  app.add_option("--store", o.store_dir, store_help())->option_text("DIR");
  app.add_option("--log-level", o.log_level, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}))
      ->option_text("LEVEL");
  // Validators run only on options that are given: without --bots the string stays empty, which is
  // not in this list but means no autopilot.
  app.add_option("--bots", o.bots, "Let the autopilot drive player 1, 2 or both")
      ->check(CLI::IsMember({"1", "2", "both"}))
      ->option_text("1|2|both");
  app.add_option("--bot-skill", o.bot_skill,
                 "How well the --bots autopilots play: beginner, or the computer player's skill 1, 2 or 3 "
                 "(default: full strength)")
      ->check(CLI::IsMember({"beginner", "1", "2", "3"}))
      ->option_text("SKILL");
  app.add_flag("--mute", o.mute, "No sound");
  app.add_flag("--no-ads", o.no_ads, "Show no adverts in this run (the stored setting stays as it is)");
  auto* fs = app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (default: as the window was left)");
  app.add_flag("--windowed", o.windowed, "Start in a window (not with --fullscreen)")->excludes(fs);
  app.add_option("--size", o.size,
                 "Window size WxH, each from 64 to 16384, for example 1280x720 (default: as the window was left, "
                 "fitted to the screen)")
      ->option_text("WxH");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE, then exit")->option_text("FILE");
  app.add_flag("--window-depth", o.window_depth,
               "Give the window a depth buffer and draw scenes straight into it, not through an image of its "
               "own (slower on software GL; for comparing the two)");
  app.add_option("--render-scale", o.render_scale,
                 "Draw the arena at this share of the window's size (0.5 to 1; never under 720 lines) and scale "
                 "it up under a full-size interface, or 'auto': smaller only while frames would miss their "
                 "budget (default auto; 1 with --screenshot)")
      ->option_text("auto|S");
  app.add_option("--frame-stats", o.frame_stats_file,
                 "At exit write FILE: median, 95th percentile and worst frame time, and the median draws and "
                 "triangles a frame (JSON)")
      ->option_text("FILE");
  app.add_option("--replay", o.replay_file,
                 "Play a recorded match (the settings folder's replays/ keeps the last 20) instead of the game")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  app.add_option("--digest-every", o.digest_every,
                 "Write a \"digest\" event (the match's 64-bit fingerprint) every N ticks of 1/60 s (1 to 60000000)")
      ->check(whole_between(1, kMaxFrames))
      ->option_text("N");
  app.add_option("--display-rate", o.display_rate,
                 "In a window, time the frames as a display of HZ frames a second would, whatever the real "
                 "one does (to show a match is the same at any rate; 6 to 1000)")
      ->check(CLI::Range(6, 1000))
      ->option_text("HZ");
  app.add_option("--trace", o.trace,
                 "Write a \"snapshot\" event of every tank each SECONDS of game time (above 0, at most 1000000)")
      ->check(seconds_between(kMaxSeconds))
      ->option_text("SECONDS");
  // Has to come before parse, which refuses any option it has not been told about.
  add_online_options(app, o.online);

  // CLI11 reports help and version by throwing types derived from ParseError. They must be caught
  // before it, or --help would end as a usage error with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Set before app.help(), which calls the footer: the footer reads this flag by reference and
    // stays empty while it is false.
    asked_for_help = true;
    std::cout << app.help();
    return out;
  } catch (const CLI::CallForVersion&) {
    std::cout << "rebound-tanks " << REBOUND_VERSION << "\n";
    return out;
  } catch (const CLI::ParseError& e) {
    std::cerr << "rebound-tanks: " << e.what() << "\n" << app.help();
    out.status = 2;
    return out;
  }
  // Tells "--seed 0" from no seed at all, as both leave seed at 0; start_game takes a seed from
  // the clock when this is false.
  o.seed_given = app.count("--seed") > 0;
  if (!check_online_options(o.online, o.headless)) {
    std::cerr << app.help();
    out.status = 2;
    return out;
  }
  // Checked by hand because the value is either a word or a number. The range test is written as a
  // negation so that "nan", which fails every comparison, is refused too. An explicit "auto" skips
  // both branches and leaves render_scale_value at 0, even with --screenshot.
  if (!o.render_scale.empty() && o.render_scale != "auto") {
    char* end = nullptr;
    const double s = std::strtod(o.render_scale.c_str(), &end);
    if (end == o.render_scale.c_str() || *end != '\0' || !(s >= 0.5 && s <= 1)) {
      std::cerr << "rebound-tanks: --render-scale wants auto or a number from 0.5 to 1, for example 0.75\n"
                << app.help();
      out.status = 2;
      return out;
    }
    o.render_scale_value = static_cast<float>(s);
  } else if (o.render_scale.empty() && !o.screenshot.empty()) {
    o.render_scale_value = 1;  // pictures compare from run to run
  }
  if (!o.size.empty()) {
    // Digits on both sides of the "x": a number too large for scanf's %d
    // would come out as some other size.
    const size_t x = o.size.find('x');
    uint64_t w = 0, h = 0;
    // The missing "x" is tested first, as the substr calls rely on a real position. "1280x720"
    // splits at 4 into 1280 and 720; "1280x" leaves an empty height and "1x2x3" a height of "2x3",
    // and whole_number refuses both.
    if (x == std::string::npos || !whole_number(o.size.substr(0, x), 16384, w) ||
        !whole_number(o.size.substr(x + 1), 16384, h) || w < 64 || h < 64) {
      std::cerr << "rebound-tanks: --size wants WIDTHxHEIGHT between 64 and 16384, for example 1280x720\n" << app.help();
      out.status = 2;
      return out;
    }
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
  }
  // Reached only when every check has passed.
  out.run = true;
  return out;
}

}  // namespace rebound
