// The digest streams in tests/web/digests.json are what the desktop computes;
// the browser tests hold the browser to the same file, so the two builds
// compute these matches bit for bit alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

TEST(CrossPlatform, TheDesktopComputesTheDigestsTheBrowserIsHeldTo) {
  const char* source = std::getenv("REBOUND_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "run through ctest, which says where the sources are";
  const auto doc = nlohmann::json::parse(rbtest::slurp(std::string(source) + "/tests/web/digests.json"), nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  ASSERT_GE(doc["cases"].size(), 2u);
  for (const auto& c : doc["cases"]) {
    SCOPED_TRACE(c["name"].get<std::string>());
    std::string args = "--headless --no-ads --events -";
    for (const auto& [flag, value] : c["args"].items()) args += " --" + flag + " " + value.get<std::string>();
    const rbtest::ProgramResult r = rbtest::run_program(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> got;
    for (const auto& e : rbtest::json_lines(r.out))
      if (e.value("event", "") == "digest")
        got.push_back(std::to_string(e["tick"].get<long>()) + " " + e["digest"].get<std::string>());
    EXPECT_EQ(got, c["digests"].get<std::vector<std::string>>());
  }
}

}  // namespace
