// A match is the same whatever rate the display runs at: the game advances
// in ticks of 1/60 s, and a window only chooses how many to run before each
// picture. The windowed runs pretend a display rate, so the test does not
// depend on the machine's real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

// The event log without what depends on the window (where buttons and
// touch controls sit, the window's size kept at exit).
std::string match_story(const std::string& log) {
  std::string out;
  for (const auto& e : rbtest::json_lines(log)) {
    const std::string kind = e.value("event", "");
    if (kind != "menu_screen" && kind != "touch_layout" && kind != "setting") out += e.dump() + "\n";
  }
  return out;
}

struct Case {
  const char* what;
  std::string args;
  const char* script;  // input script text, or null
};

// Keys that drive, turn and fire the human's tank through a few seconds.
constexpr const char* kDriveScript =
    "0.5 down W\n1.5 down D\n2.0 tap Q\n2.6 up D\n3.0 tap Q\n3.4 down A\n4.2 up A\n4.5 tap Space\n"
    "5.0 up W\n5.2 down S\n6.0 tap Q\n7.0 up S\n";

// Windows that share one X server take the focus from each other, and a
// match that loses the focus pauses: each windowed run gets a server of its
// own where one can be started.
std::string own_display() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0 ? "xvfb-run -a -s '-screen 0 640x480x24' " : "";
}

TEST(DisplayRate, TheSameMatchHeadlessAndAt30_60And144Hz) {
  const auto script = std::filesystem::temp_directory_path() / ("rebound-rate-" + std::to_string(::getpid()) + ".txt");
  const Case cases[] = {
      {"a bot duel", "--scene 2Player --bots both --seed 7 --seconds 6 --digest-every 30", nullptr},
      {"single player by keys", "--scene 1Player --seed 3 --seconds 6 --digest-every 30 --input " + script.string(),
       kDriveScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.script) std::ofstream(script) << c.script;
    const std::string common = c.args + " --no-ads --events -";
    const rbtest::ProgramResult headless = rbtest::run_program("--headless " + common);
    ASSERT_EQ(headless.status, 0) << headless.err;
    ASSERT_NE(headless.out.find("\"digest\""), std::string::npos) << "no digest events to compare";
    for (int hz : {30, 60, 144}) {
      const rbtest::ProgramResult windowed =
          rbtest::run_program("--mute --size 320x180 --display-rate " + std::to_string(hz) + " " + common, own_display());
      ASSERT_EQ(windowed.status, 0) << hz << " Hz: " << windowed.err;
      EXPECT_EQ(match_story(windowed.out), match_story(headless.out)) << "at " << hz << " Hz";
    }
  }
  std::filesystem::remove(script);
}

}  // namespace
