/*
 * Checks how the store saves settings to settings.json in a folder and reads them back, and how it
 * copes with damaged files, folders it cannot write, interrupted saves and rival processes. The
 * fixture gives each test a fresh folder and captures the log, so a test can judge the values, the
 * files on disk and the messages together. Store is used through static calls, so a test must open
 * the store again before a read can prove that a value came from disk. Checks that need another
 * user or several writers fork, and the parent learns of a child only through files and its exit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;
using rb::Store;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  // Process id plus test name keeps test processes running side by side out of each other's
  // folders. Removing the folder first matters because process ids are reused and an aborted run
  // may have left files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rebound-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    rb::log::capture(true);
  }
  // The store is switched to memory before its folder goes, so nothing still points there. The
  // error_code overloads keep a failed cleanup from throwing.
  void TearDown() override {
    rb::log::capture(false);
    Store::open_in_memory();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "settings.json"; }
  // A missing or unreadable file gives an empty string, not an error.
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

}  // namespace

TEST_F(StoreTest, RoundTripAndAbsentKeys) {
  Store::open(dir_.string());
  EXPECT_FALSE(Store::has_key("p1_color"));
  EXPECT_EQ(Store::get_int("hard_max_score"), 0);
  EXPECT_EQ(Store::get_string("Fire1"), "");
  Store::set_string("p1_color", "FF4F58");
  Store::set_int("hard_max_score", 12);
  Store::set_int("sounds_close", 1);
  // Leaving the folder drops the loaded values: the score reads 0 here, so the 12 seen after the
  // next open can only come from the file.
  Store::open_in_memory();
  EXPECT_EQ(Store::get_int("hard_max_score"), 0);
  Store::open(dir_.string());
  EXPECT_TRUE(Store::has_key("p1_color"));
  EXPECT_EQ(Store::get_string("p1_color"), "FF4F58");
  EXPECT_EQ(Store::get_int("hard_max_score"), 12);
  EXPECT_EQ(Store::get_int("p1_color"), 0) << "a string read as an integer reads the default";
  EXPECT_TRUE(rb::log::captured().empty()) << rb::log::captured();
}

// The default is 7 rather than 0, so a value refused as out of range cannot be confused with one
// that was cut down to 0. The two limits of a 32-bit int must still read exactly; one step past
// either gives 7.
TEST_F(StoreTest, IntegersOutsideTheRangeReadAsAbsent) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 7},
      {"-2147483649", 7},
      {"9223372036854775807", 7},
      {"-9223372036854775808", 7},
      // Above the signed 64-bit range: read as signed, these wrapped to -1 and 1.
      {"18446744073709551615", 7},
      {"9223372036854775809", 7},
      {"18446744073709551617", 7},  // beyond 64 bits: not an integer at all
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens it.
    std::ofstream(file()) << "{\"night_mode\": " << c.text << "}";
    Store::open(dir_.string());
    EXPECT_EQ(Store::get_int("night_mode", 7), c.expected) << c.text;
  }
}

TEST_F(StoreTest, AWriteKilledHalfWayLeavesThePreviousFileWhole) {
  Store::open(dir_.string());
  Store::set_string("Fire1", "Q");
  const std::string before = read(file());
  Store::fail_next_write_after(5);
  Store::set_string("Fire1", "LeftShift");
  EXPECT_EQ(read(file()), before);
  // Opening again discards whatever the failed save left in memory, so "Q" here is the value a
  // restarted game would see.
  Store::open(dir_.string());
  EXPECT_EQ(Store::get_string("Fire1"), "Q");
}

TEST_F(StoreTest, DamagedFilesAreKeptAsideAndTheGameRunsOnDefaults) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // An empty file counts as damage, not as a first run, and so does valid JSON whose top level is
  // an array. The directory case is not empty, so it must be moved aside whole.
  const Case cases[] = {
      {"garbage", [](const fs::path& p) { std::ofstream(p) << "\x01\x02 not json {{{"; }},
      {"truncated", [](const fs::path& p) { std::ofstream(p) << "{\"p1_color\": \"FF00"; }},
      {"empty", [](const fs::path& p) { std::ofstream(p) << ""; }},
      {"not an object", [](const fs::path& p) { std::ofstream(p) << "[1, 2, 3]"; }},
      {"a directory", [](const fs::path& p) { fs::create_directories(p / "inner"); }},
  };
  for (const Case& c : cases) {
    // A settings.json.damaged left by the previous case would satisfy the check below by itself,
    // so each case starts from an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(file());
    rb::log::capture(true);
    Store::open(dir_.string());
    EXPECT_EQ(Store::get_int("night_mode"), 0) << c.name;
    EXPECT_TRUE(fs::exists(dir_ / "settings.json.damaged")) << c.name << ": the damaged file is kept";
    // Taken before the save and second open below, so the single line counted belongs to the
    // damaged file alone.
    const std::string log = rb::log::captured();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": one clear line\n" << log;
    Store::set_int("night_mode", 1);  // the game goes on and can save again
    Store::open(dir_.string());
    EXPECT_EQ(Store::get_int("night_mode"), 1) << c.name;
  }
}

// Runs `check` in a child process as a user who is not root (root writes
// anywhere), over folders that user may read but not write; its verdict is
// the child's exit status, its messages go to standard error.
void as_unprivileged_user(const fs::path& dir, const std::function<bool()>& check) {
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  // fork copies unflushed stdio buffers; flushing first keeps the child from printing the parent's
  // pending text again.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it. Status 3
    // tells a failed switch from a failed check, which gives 1. Leaving by _exit keeps the child
    // from returning into the test runner and running the remaining tests.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so that is ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StoreTest, AnUnwritableFolderSaysSoAndKeepsValuesInMemory) {
  // A folder that exists but cannot be written, and one that cannot be made
  // because its parent (a read-only home) cannot be written.
  const fs::path locked = dir_ / "locked";
  const fs::path home = dir_ / "home";
  fs::create_directories(locked);
  fs::create_directories(home);
  // The second folder lies two levels under `home`, so making ".config" already fails, yet the
  // message must name the full folder asked for.
  const struct {
    fs::path folder;
    std::string cause;
  } cases[] = {
      {locked, ": Permission denied"},
      {home / ".config" / "rebound-tanks", "the folder \"" + (home / ".config" / "rebound-tanks").string() + "\" cannot be made (Permission denied)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    as_unprivileged_user(dir_, [&] {
      rb::log::capture(true);
      Store::open(c.folder.string());
      Store::set_int("sounds_close", 1);
      const std::string log = rb::log::captured();
      // "No such file or directory" would be the error of opening a file in the folder that was
      // never made; the log must give the earlier, real cause instead.
      const bool ok = Store::get_int("sounds_close") == 1 && log.find("cannot save settings") != std::string::npos &&
                      log.find(c.cause) != std::string::npos &&
                      log.find("No such file or directory") == std::string::npos;
      if (!ok) std::fprintf(stderr, "log: %s\n", log.c_str());
      return ok;
    });
  }
}

TEST_F(StoreTest, AFileInPlaceOfTheFolderIsReportedNotFatal) {
  // The folder path names a file: saving fails with a line, reading gives defaults.
  const fs::path blocker = dir_ / "blocker";
  std::ofstream(blocker) << "x";
  Store::open(blocker.string());
  Store::set_int("sounds_close", 1);
  EXPECT_EQ(Store::get_int("sounds_close"), 1);
  EXPECT_NE(rb::log::captured().find("cannot save"), std::string::npos);
  EXPECT_EQ(read(blocker), "x");
}

TEST_F(StoreTest, ALinkPlantedWhereTheTemporaryFileGoesIsNotWrittenThrough) {
  const fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside) << "precious\n";
  fs::create_directories(dir_ / "store");
  // Opening this name and following the link would overwrite outside.txt, and a rename would then
  // leave settings.json as a link to it. The checks below cover both.
  fs::create_symlink(outside, dir_ / "store" / "settings.json.tmp");
  Store::open((dir_ / "store").string());
  Store::set_string("p1_color", "FF4F58");
  EXPECT_EQ(read(outside), "precious\n");
  const fs::path saved = dir_ / "store" / "settings.json";
  EXPECT_FALSE(fs::is_symlink(saved));
  EXPECT_NE(read(saved).find("FF4F58"), std::string::npos);
  // Nothing but the settings and the planted link is left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "store")) files += e.path().filename() != "settings.json.tmp";
  EXPECT_EQ(files, 1);
}

TEST_F(StoreTest, TwoCopiesSavingAtOnceNeverShowAReaderAPartialFile) {
  Store::open(dir_.string());
  Store::set_string("seed", "start");
  // Two copies of the game save as fast as they can; a third reads.
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      Store::open(dir_.string());
      // Eight keys of just over 4000 characters make a file of about 32,000, long enough for a
      // write in place to be caught half done. Reusing the keys stops it growing further.
      const std::string filler(4000, w == 0 ? 'a' : 'b');
      for (int i = 0; i < 400; ++i) Store::set_string("key" + std::to_string(i % 8), filler + std::to_string(i));
      std::_Exit(0);
    }
  }
  int reads = 0, partial = 0;
  bool finished[2] = {false, false};
  while (!finished[0] || !finished[1]) {
    // waitpid gives 0 while a writer runs and its pid once when it ends. Asking again would give
    // -1, so a finished writer must stay marked or the loop would never end.
    for (int w = 0; w < 2; ++w) finished[w] = finished[w] || ::waitpid(writers[w], nullptr, WNOHANG) == writers[w];
    std::ifstream in(file());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    ++reads;
    // With exceptions off, bad text parses to a discarded value. Empty text does too, so a moment
    // when the file is missing or truncated also counts as partial.
    if (nlohmann::json::parse(text, nullptr, false).is_discarded()) ++partial;
  }
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  rb::log::capture(true);
  Store::open(dir_.string());
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.damaged"));
  // The writers never set "seed", so it survives only if their saves carry along what was there
  // before.
  EXPECT_EQ(Store::get_string("seed"), "start");
  int left = 0;
  for (const auto& e : fs::directory_iterator(dir_)) left += e.path().filename() != "settings.json";
  EXPECT_EQ(left, 0) << "temporary files left behind";
}

TEST(StoreFolder, RelativeConfigFoldersAreIgnored) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // With neither variable given, this is the account's own folder, used below as the expected
  // value for unusable input.
  const std::string passwd_home = Store::default_folder_for(nullptr, nullptr);
  const Case cases[] = {
      {"/abs/config", "/home/u", "/abs/config/rebound-tanks"},
      {"relative/config", "/home/u", "/home/u/.config/rebound-tanks"},
      {"", "/home/u", "/home/u/.config/rebound-tanks"},
      {nullptr, "/home/u", "/home/u/.config/rebound-tanks"},
      // Neither usable: the account's home from the user database, never the
      // working folder.
      {"relative", "also/relative", passwd_home},
      {nullptr, nullptr, passwd_home},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Store::default_folder_for(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // The rows above compare this value with itself and would pass if it were relative, so its form
  // is checked here. Empty is allowed.
  EXPECT_TRUE(passwd_home.empty() || passwd_home.front() == '/') << passwd_home;
  // The cache follows the same rules under its own base.
  EXPECT_EQ(Store::default_cache_folder_for("/abs/cache", "/home/u"), "/abs/cache/rebound-tanks");
  EXPECT_EQ(Store::default_cache_folder_for("relative/cache", "/home/u"), "/home/u/.cache/rebound-tanks");
  EXPECT_EQ(Store::default_cache_folder_for(nullptr, "/home/u"), "/home/u/.cache/rebound-tanks");
}
