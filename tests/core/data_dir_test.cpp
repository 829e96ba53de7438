// Where the program reads its data from: the order of the places, and what
// happens when one of them holds no arenas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/DataDir.h"

namespace fs = std::filesystem;
using rb::data::Places;

namespace {

class DataDirTest : public ::testing::Test {
 protected:
  fs::path root;
  // Folders with arenas; `program` is where a program would be.
  fs::path env, source, installed, relocated, program;

  void SetUp() override {
    root = fs::temp_directory_path() / ("rebound-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    env = make_data(root / "env");
    source = make_data(root / "src" / "assets");
    installed = make_data(root / "usr" / "share" / "rebound-tanks");
    relocated = make_data(root / "moved" / "share" / "rebound-tanks");
    fs::create_directories(root / "moved" / "bin");
    program = root / "moved" / "bin" / "rebound-tanks";
  }
  void TearDown() override { fs::remove_all(root); }

  static fs::path make_data(const fs::path& dir) {
    fs::create_directories(dir / "levels");
    return dir;
  }
  void leave_build_note(const fs::path& target) {
    std::ofstream(program.parent_path() / rb::data::kBuildNote) << target.string() << "\n";
  }
};

TEST_F(DataDirTest, TheFirstPlaceWithArenasWins) {
  leave_build_note(source);
  const struct {
    const char* what;
    Places places;
    fs::path want;
    const char* from;
  } cases[] = {
      {"environment over all", {env.string(), program.string(), installed.string()}, env, "REBOUND_DATA_DIR"},
      {"build folder over install", {"", program.string(), installed.string()}, source, "build folder"},
  };
  for (const auto& c : cases) {
    const auto f = rb::data::find(c.places);
    EXPECT_EQ(f.dir, c.want.string()) << c.what;
    EXPECT_EQ(f.from, c.from) << c.what;
    EXPECT_TRUE(f.warnings.empty()) << c.what;
  }
}

TEST_F(DataDirTest, AnInstalledProgramUsesItsInstallThenTheFolderBesideIt) {
  // No build note: what an installed or moved program sees.
  auto f = rb::data::find({"", program.string(), installed.string()});
  EXPECT_EQ(f.dir, installed.string());
  EXPECT_EQ(f.from, "install");

  fs::remove_all(installed);  // the tree was moved: ../share/rebound-tanks
  f = rb::data::find({"", program.string(), installed.string()});
  EXPECT_EQ(f.dir, relocated.string());
  EXPECT_EQ(f.from, "beside the program");
}

TEST_F(DataDirTest, AFolderWithoutArenasIsPassedOverAndNoneIsSaid) {
  const fs::path empty = root / "empty";
  fs::create_directories(empty);
  // A build note naming a source tree that has gone, and an environment
  // variable naming a folder without arenas.
  leave_build_note(root / "gone");
  auto f = rb::data::find({empty.string(), program.string(), installed.string()});
  EXPECT_EQ(f.dir, installed.string());
  ASSERT_EQ(f.warnings.size(), 1u);
  EXPECT_NE(f.warnings[0].find(empty.string()), std::string::npos);

  fs::remove_all(installed);
  fs::remove_all(relocated);
  f = rb::data::find({"", program.string(), installed.string()});
  EXPECT_TRUE(f.dir.empty());
  ASSERT_EQ(f.tried.size(), 3u) << "build folder, install, beside the program";
  EXPECT_NE(f.tried[0].find("gone"), std::string::npos);
  EXPECT_NE(f.tried[1].find(installed.string()), std::string::npos);
  EXPECT_NE(f.tried[2].find(relocated.string()), std::string::npos);
}

TEST(DataDir, ThisBuildReadsTheSourceTree) {
  // The test programs sit in a build folder: its note names the source tree.
  const std::string& d = rb::data::dir();
  ASSERT_FALSE(d.empty());
  EXPECT_TRUE(fs::exists(fs::path(d) / "levels" / "Level2.toml")) << d;
}

}  // namespace
