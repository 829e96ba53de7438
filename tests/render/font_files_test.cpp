// Which files the interface's fonts come from: the system's fonts first,
// then the copy in the game's data folder, then whatever the system offers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/DataDir.h"
#include "platform/render/Font.h"
#include "platform/render/FontFiles.h"

namespace fs = std::filesystem;
using rb::fonts::font_files;
using rb::fonts::parse_face;

// The part after the dash only sets the weight, and "BoldItalic" counts as bold. "Mono" has no
// dash before it, so it stays in the family: "DejaVuSansMono" gives "DejaVu Sans Mono". A name
// that already has its space, "Liberation Sans", must not gain a second one.
TEST(FontFiles, FaceNamesGiveFamilyAndWeight) {
  const struct {
    const char* face;
    const char* family;
    bool bold;
  } cases[] = {{"DejaVuSans", "DejaVu Sans", false},
               {"DejaVuSans-Bold", "DejaVu Sans", true},
               {"DejaVuSansMono", "DejaVu Sans Mono", false},
               {"DejaVuSerif-BoldItalic", "DejaVu Serif", true},
               {"Liberation Sans-Bold", "Liberation Sans", true}};
  for (const auto& c : cases) {
    const auto f = parse_face(c.face);
    EXPECT_EQ(f.family, c.family) << c.face;
    EXPECT_EQ(f.bold, c.bold) << c.face;
  }
}

TEST(FontFiles, TheSystemsDejaVuComesFirstAndAPathIsTakenAsIs) {
  EXPECT_EQ(font_files("/some/where/face.ttf"), std::vector<std::string>{"/some/where/face.ttf"});
  const auto regular = rb::fonts::find_system_font("DejaVuSans");
  // The skip leaves the test here, so the path check above still counts on a machine without
  // DejaVu.
  if (regular.same_family.empty()) GTEST_SKIP() << "no DejaVu among this system's fonts";
  for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) {
    const auto files = font_files(face);
    ASSERT_FALSE(files.empty()) << face;
    EXPECT_EQ(fs::path(files[0]).filename().string(), std::string(face) + ".ttf") << files[0];
  }
  EXPECT_TRUE(rb::Font::get("DejaVuSans-Bold", 20)->loaded());
}

// A face the system lacks: the game's own copy, then the system's stand-in.
TEST(FontFiles, AFaceTheSystemLacksComesFromTheDataFolderBeforeAStandIn) {
  // The process id keeps two test runs on one machine out of each other's folder.
  const fs::path data = fs::temp_directory_path() / ("rebound-font-data-" + std::to_string(::getpid()));
  fs::create_directories(data / "levels");
  fs::create_directories(data / "fonts");
  const fs::path carried = data / "fonts" / "NoSuchFaceAnywhere.ttf";
  // The unnamed stream closes at the end of this statement, so the file is on disk before the
  // lookup. Its text is no font, yet it must still be listed: font_files goes by the file's name
  // here.
  std::ofstream(carried) << "not really a font";
  ::setenv("REBOUND_DATA_DIR", data.c_str(), 1);
  rb::data::forget();
  const auto files = font_files("NoSuchFaceAnywhere");
  const auto sys = rb::fonts::find_system_font("NoSuchFaceAnywhere");
  EXPECT_TRUE(sys.same_family.empty());
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files[0], carried.string());
  if (!sys.substitute.empty()) {
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], sys.substitute);
  }
  ::unsetenv("REBOUND_DATA_DIR");
  // Called again once the variable is gone, so later tests in this process don't look in the
  // folder deleted next.
  rb::data::forget();
  fs::remove_all(data);
}
