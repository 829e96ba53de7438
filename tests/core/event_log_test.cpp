// The event log writes one whole JSON line per event, whatever the text in
// its fields, and never stops the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/EventLog.h"

namespace {

// One entry per line of the file, so the number of entries shows whether an event was split,
// merged or lost.
std::vector<std::string> lines_of(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(EventLog, BytesThatAreNotUtf8AreReplacedNotFatal) {
  const auto file = std::filesystem::temp_directory_path() / "rebound-event-log-utf8.jsonl";
  ASSERT_TRUE(rb::EventLog::open(file.string()));
  // The bytes ff and fe occur nowhere in valid UTF-8, so each becomes one replacement character,
  // two in all.
  const std::string bad = "Level\xff\xfe";  // a file name from a foreign disk
  EXPECT_NO_THROW(rb::EventLog::emit("scene_loaded", {{"name", bad}}));
  EXPECT_NO_THROW(rb::EventLog::emit("store_write", {{"key" + bad, 1}}));
  // These are the first two bytes of a three-byte character. The test asks just that the line
  // still parses, not how many replacements appear.
  EXPECT_NO_THROW(rb::EventLog::emit("shot", {{"name", "cut \xe2\x82"}}));
  rb::EventLog::emit("after", {{"ok", true}});
  rb::EventLog::close();

  const auto lines = lines_of(file);
  std::filesystem::remove(file);
  ASSERT_EQ(lines.size(), 4u);
  // U+FFFD, the Unicode replacement character, in UTF-8.
  const std::string replacement = "\xef\xbf\xbd";
  // With exceptions switched off, a broken line comes back as a discarded value, so the test can
  // print it.
  const auto first = nlohmann::json::parse(lines[0], nullptr, false);
  ASSERT_FALSE(first.is_discarded()) << lines[0];
  EXPECT_EQ(first["name"], "Level" + replacement + replacement);
  const auto second = nlohmann::json::parse(lines[1], nullptr, false);
  ASSERT_FALSE(second.is_discarded()) << lines[1];
  EXPECT_TRUE(second.contains("keyLevel" + replacement + replacement)) << lines[1];
  EXPECT_FALSE(nlohmann::json::parse(lines[2], nullptr, false).is_discarded()) << lines[2];
  EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "after");
}

// Whatever order the fields are given in, a line reads the same: keys in
// order after frame, t and event; lists and nested fields as JSON arrays and
// objects; the full range of whole numbers; null.
TEST(EventLog, FieldsOfEveryKindComeOutAsJson) {
  const auto file = std::filesystem::temp_directory_path() / "rebound-event-log-kinds.jsonl";
  ASSERT_TRUE(rb::EventLog::open(file.string()));
  rb::EventFields nested = {{"y", 2}, {"x", 1}};
  rb::EventLog::emit("probe", {{"winner", nullptr},
                               {"big", uint64_t{18446744073709551615u}},
                               {"low", int64_t{-9007199254740993}},
                               {"at", {0.5f, -1.25, 3}},
                               {"inner", nested},
                               {"name", std::string("tank")},
                               {"ok", false},
                               {"ok", true}});
  rb::EventLog::close();
  const auto lines = lines_of(file);
  std::filesystem::remove(file);
  ASSERT_EQ(lines.size(), 1u);
  const std::string fields = lines[0].substr(lines[0].find(",\"event\""));
  EXPECT_EQ(fields,
            ",\"event\":\"probe\",\"at\":[0.5,-1.25,3],\"big\":18446744073709551615,\"inner\":{\"x\":1,\"y\":2},"
            "\"low\":-9007199254740993,\"name\":\"tank\",\"ok\":false,\"winner\":null}");
}

}  // namespace
