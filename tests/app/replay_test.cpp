// Every match is recorded; a recording plays back to the same end, and a
// file that is not a good recording of this version is refused in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "match/Replay.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The event log without what depends on the window, the replay's own
// events, and with the digests.
std::string match_story(const std::string& log) {
  std::string out;
  for (const auto& e : rbtest::json_lines(log)) {
    // An event that lacks the key gives an empty kind, which matches none of the filters and so
    // stays in the story.
    const std::string kind = e.value("event", "");
    if (kind == "menu_screen" || kind == "touch_layout" || kind == "setting" || kind.rfind("replay_", 0) == 0)
      continue;
    // The whole event goes in, its time included, so two stories are equal only if the same things
    // happened at the same moments in the same order.
    out += e.dump() + "\n";
  }
  return out;
}

// Gives a command prefix, with its trailing space, that puts the program on a virtual screen.
// Without xvfb-run it is empty and the program uses whatever display the environment has.
std::string own_display() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0 ? "xvfb-run -a -s '-screen 0 640x480x24' " : "";
}

// Each test works in a directory named after the process id, so test processes running side by
// side do not share files. It is removed after each test, so the next one in the same process
// starts with no recordings.
class ReplayTest : public testing::Test {
 protected:
  const fs::path dir = fs::temp_directory_path() / ("rebound-replay-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // program is started on the file. Binary mode keeps a recording's bytes unchanged.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
};

TEST_F(ReplayTest, AMatchPlayedInAWindowPlaysBackHeadlessToTheSameEnd) {
  // Driving, firing and a pause opened and closed, by keys.
  const fs::path script = write("keys.txt",
                                "0.5 down W\n1.0 down D\n1.5 tap Q\n2.0 tap P\n2.5 tap P\n2.6 up D\n3.0 tap Q\n"
                                "3.4 down A\n4.2 up A\n4.5 tap Space\n5.0 up W\n5.2 down S\n6.0 tap Q\n6.5 up S\n");
  const fs::path store = dir / "store";
  const rbtest::ProgramResult played = rbtest::run_program(
      "--mute --size 320x180 --display-rate 144 --no-ads --scene 1Player --seed 11 --seconds 7 --digest-every 60 "
      "--events - --input " + script.string(),
      own_display(), store);
  ASSERT_EQ(played.status, 0) << played.err;
  // Without this check the comparison below could pass on a match that never covered the pause.
  ASSERT_NE(played.out.find("\"paused\""), std::string::npos) << "the script's pause did not happen";
  // The store began empty, so the first match recorded has number 1.
  const fs::path file = store / "replays" / "match-000001.rbreplay";
  ASSERT_TRUE(fs::exists(file)) << "the match was not recorded";

  // No scene, seed or input script is passed here; the recording has to supply them. The digest
  // interval repeats the first run's, because digest events are part of the compared stories.
  const rbtest::ProgramResult back =
      rbtest::run_program("--headless --no-ads --digest-every 60 --events - --replay " + file.string());
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(match_story(back.out), match_story(played.out));
  EXPECT_NE(back.out.find("\"event\":\"replay_end\",\"same\":true"), std::string::npos) << back.out;
  EXPECT_EQ(back.out.find("replay_desync"), std::string::npos);
}

TEST_F(ReplayTest, TheLastTwentyMatchesAreKept) {
  const fs::path store = dir / "store";
  for (int i = 0; i < 22; ++i) {
    const auto r = rbtest::run_program("--headless --no-ads --scene 2Player --bots both --frames 30", "", store);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // The set sorts by name, and the zero-padded numbers make that the order of recording. Of
  // matches 1 to 22 the two oldest must be gone, which leaves 3 to 22.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(store / "replays")) names.insert(e.path().filename().string());
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(*names.begin(), "match-000003.rbreplay");
  EXPECT_EQ(*names.rbegin(), "match-000022.rbreplay");
}

TEST_F(ReplayTest, AFileThatIsNoGoodReplayIsRefusedInOneLine) {
  // A small valid recording, made without playing a match. Each bad file below differs from it in
  // one respect, apart from the two that are no recording at all, so a refusal can be put down to
  // that difference.
  Complete::Replay good;
  good.version = REBOUND_VERSION;
  good.scene = "2Player";
  good.ticks.resize(120);
  good.ticks[30].player[0].h = 1;
  const std::string bytes = Complete::encode_replay(good);
  Complete::Replay old = good;
  old.version = "0.0.1";
  std::string flipped = bytes;
  // Flips a single bit and keeps the length, so only a check of the contents can notice it.
  flipped[bytes.size() / 2] ^= 0x10;
  Complete::Replay elsewhere = good;
  // A scene the program does have, but the menu's, not a match's.
  elsewhere.scene = "MobilMenu";
  // Well formed, but a stick no device gives: it would only break the match.
  Complete::Replay no_stick = good;
  no_stick.ticks[40].player[1].v = std::nanf("");
  const struct {
    const char* what;
    // A std::string, since encoded bytes may contain zeros that would end a C string early.
    std::string bytes;
    std::string says;
  } cases[] = {
      {"another version", Complete::encode_replay(old),
       std::string("recorded by version 0.0.1 of the game; this is version ") + REBOUND_VERSION},
      {"a damaged byte", flipped, "damaged"},
      {"cut short", bytes.substr(0, bytes.size() - 5), "damaged or cut short"},
      {"no replay at all", "[settings]\nFire1 = \"Q\"\n", "not a replay file"},
      {"empty", "", "not a replay file"},
      {"no match scene", Complete::encode_replay(elsewhere), "names no match"},
      {"a stick that is no number", Complete::encode_replay(no_stick), "damaged (its ticks)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case overwrites the same file.
    const fs::path file = write("bad.rbreplay", c.bytes);
    const auto r = rbtest::run_program("--headless --replay " + file.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(file.string() + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // One newline in all of the error output: the refusal and nothing else.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The good one plays.
  const auto r = rbtest::run_program("--headless --replay " + write("good.rbreplay", bytes).string());
  // The control: a program that refused every file would pass all the cases above.
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

// A match started from the menu begins seconds into the run, its scene made
// at the end of a frame; its playback must begin the same way to play the
// same match (it once parted at tick 59).
TEST_F(ReplayTest, AMatchStartedFromTheMenuPlaysBackTheSame) {
  const fs::path store = dir / "menu-store";
  fs::create_directories(store);
  // Marks the first-game card as already seen; the script below has no click to put it away. The
  // directory is made first because a stream does not create it.
  std::ofstream(store / "settings.json") << "{\"hint_seen\":1}";
  // 2 PLAYERS, then PLAY on its page.
  const fs::path script = write("menu.txt",
                                "1.0 pointer_down -1 640 424\n1.05 pointer_up -1 640 424\n"
                                "2.5 pointer_down -1 640 635\n2.55 pointer_up -1 640 635\n");
  const auto played = rbtest::run_program(
      "--headless --no-ads --bots both --seed 7 --frames 1100 --digest-every 60 --events - --input " + script.string(), "",
      store);
  ASSERT_EQ(played.status, 0) << played.err;
  // The clicks are at fixed positions, so a changed menu layout shows up here and not as a missing
  // recording.
  ASSERT_NE(played.out.find("\"event\":\"scene_loaded\",\"name\":\"2Player\""), std::string::npos) << "the menu did not start the duel";
  const fs::path file = store / "replays" / "match-000001.rbreplay";
  ASSERT_TRUE(fs::exists(file)) << "the match was not recorded";
  const auto back = rbtest::run_program("--headless --no-ads --events - --replay " + file.string(), "", store);
  ASSERT_EQ(back.status, 0) << back.err;
  // The two logs are not compared here, as the first also holds the time in the menu. The verdict
  // is the playback's own: no desync on the way, and the same end.
  EXPECT_EQ(back.out.find("replay_desync"), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("\"event\":\"replay_end\",\"same\":true"), std::string::npos) << back.out;
}
