#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;
using rb::Store;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rebound-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    rb::log::capture(true);
  }
  void TearDown() override {
    rb::log::capture(false);
    Store::open_in_memory();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "settings.json"; }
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
  Store::open_in_memory();
  EXPECT_EQ(Store::get_int("hard_max_score"), 0);
  Store::open(dir_.string());
  EXPECT_TRUE(Store::has_key("p1_color"));
  EXPECT_EQ(Store::get_string("p1_color"), "FF4F58");
  EXPECT_EQ(Store::get_int("hard_max_score"), 12);
  EXPECT_EQ(Store::get_int("p1_color"), 0) << "a string read as an integer reads the default";
  EXPECT_TRUE(rb::log::captured().empty()) << rb::log::captured();
}

TEST_F(StoreTest, AWriteKilledHalfWayLeavesThePreviousFileWhole) {
  Store::open(dir_.string());
  Store::set_string("Fire1", "Q");
  const std::string before = read(file());
  Store::fail_next_write_after(5);
  Store::set_string("Fire1", "LeftShift");
  EXPECT_EQ(read(file()), before);
  Store::open(dir_.string());
  EXPECT_EQ(Store::get_string("Fire1"), "Q");
}

TEST_F(StoreTest, DamagedFilesAreKeptAsideAndTheGameRunsOnDefaults) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& p) { std::ofstream(p) << "\x01\x02 not json {{{"; }},
      {"truncated", [](const fs::path& p) { std::ofstream(p) << "{\"p1_color\": \"FF00"; }},
      {"empty", [](const fs::path& p) { std::ofstream(p) << ""; }},
      {"not an object", [](const fs::path& p) { std::ofstream(p) << "[1, 2, 3]"; }},
      {"a directory", [](const fs::path& p) { fs::create_directories(p / "inner"); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(file());
    rb::log::capture(true);
    Store::open(dir_.string());
    EXPECT_EQ(Store::get_int("night_mode"), 0) << c.name;
    EXPECT_TRUE(fs::exists(dir_ / "settings.json.damaged")) << c.name << ": the damaged file is kept";
    const std::string log = rb::log::captured();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": one clear line\n" << log;
    Store::set_int("night_mode", 1);  // the game goes on and can save again
    Store::open(dir_.string());
    EXPECT_EQ(Store::get_int("night_mode"), 1) << c.name;
  }
}

TEST_F(StoreTest, AnUnwritableFolderLogsAndKeepsValuesInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  Store::open(dir_.string());
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  Store::set_int("sounds_close", 1);
  EXPECT_EQ(Store::get_int("sounds_close"), 1);
  EXPECT_NE(rb::log::captured().find("cannot save"), std::string::npos);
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
