// The system's Back (a phone's Back button, the browser page's Back) from
// scripted input: in a running match it pauses; on the open pause panel it
// leaves for the menu, but not while the panel is still sliding in; on a
// menu page it goes back a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DuelEvents.h"

namespace {

using rbtest::Events;

Events run_script(const std::string& args, const std::string& script, const std::string& name) {
  const auto file = std::filesystem::temp_directory_path() / ("rebound-back-" + name + ".txt");
  std::ofstream(file) << script;
  rbtest::ProgramResult r =
      rbtest::run_program("--headless --events - --seed 5 " + args + " --input " + file.string());
  EXPECT_EQ(r.status, 0) << r.err;
  return rbtest::json_lines(r.out);
}

// Scenes loaded after game time t, in order.
std::string scenes_after(const Events& ev, double t) {
  std::string out;
  for (const auto& e : ev)
    if (e.value("event", "") == "scene_loaded" && e.value("t", 0.0) > t) out += e.value("name", "") + " ";
  return out;
}

TEST(SystemBack, InAMatchPausesThenLeavesForTheMenu) {
  struct Case {
    const char* name;
    const char* script;
    size_t paused;
    const char* scenes;  // loaded after the first Back
  };
  const Case cases[] = {
      {"once", "4 back\n", 1, ""},
      // The second Back comes while the panel slides in: it neither resumes nor leaves.
      {"twice at once", "4 back\n4.05 back\n", 1, ""},
      {"twice", "4 back\n5 back\n", 1, "MobilMenu "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Events ev = run_script("--scene 2Player --seconds 7", c.script, "match");
    EXPECT_EQ(rbtest::of_kind(ev, "paused").size(), c.paused);
    EXPECT_TRUE(rbtest::of_kind(ev, "resumed").size() <= 1u);
    EXPECT_EQ(scenes_after(ev, 4), c.scenes);
  }
}

TEST(SystemBack, OnAMenuPageGoesBackAPage) {
  // Where the main page put SETTINGS.
  const Events first = run_script("--seconds 2", "", "menu-first");
  const nlohmann::json* main = nullptr;
  for (const auto& e : first)
    if (e.value("event", "") == "menu_screen" && e.value("name", "") == "Main") main = &e;
  ASSERT_TRUE(main);
  int x = -1, y = -1;
  for (const auto& b : (*main)["buttons"])
    if (b["name"] == "SETTINGS") {
      x = b["x"].get<int>() + b["w"].get<int>() / 2;
      y = b["y"].get<int>() + b["h"].get<int>() / 2;
    }
  ASSERT_GE(x, 0);
  const std::string script = "2 pointer_down -1 " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                             "2.05 pointer_up -1 " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                             "4 back\n";
  const Events ev = run_script("--seconds 6", script, "menu");
  std::string pages;
  for (const auto& e : ev)
    if (e.value("event", "") == "menu_screen" && e.value("t", 0.0) > 1.9) pages += e.value("name", "") + " ";
  EXPECT_EQ(pages, "Settings Main ");
  EXPECT_EQ(scenes_after(ev, 1.9), "") << "Back stays in the menu";
}

}  // namespace
