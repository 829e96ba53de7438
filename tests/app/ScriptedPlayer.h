#pragma once
// A player driven by an input script, for scenario tests of the whole
// program. A script cannot know in advance where or when a screen appears,
// so it is grown a step at a time: each run replays the script so far, and
// its event log says when the next screen appeared and where its buttons
// are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace rbtest {

using nlohmann::json;
using Events = std::vector<json>;

inline constexpr double kFrame = 1.0 / 60.0;

class ScriptedPlayer {
 public:
  // `args` go to every run, after the fixed ones.
  explicit ScriptedPlayer(std::string args = "")
      : file_(std::filesystem::temp_directory_path() /
              ("rebound-walk-" + std::to_string(::getpid()) + "-" + std::to_string(next_id()))),
        args_(std::move(args)) {}
  ~ScriptedPlayer() { std::filesystem::remove(file_); }

  // The run so far, ten seconds past the last action.
  Events run() {
    const std::string seconds = std::to_string(last_ + 10);
    if (script_ + seconds == cached_key_) return cached_;  // nothing new to replay
    std::ofstream(file_) << script_;
    const auto r =
        rbtest::run_program("--headless --seed 4 --events - --input " + file_.string() + " --seconds " + seconds + " " + args_);
    EXPECT_EQ(r.status, 0) << r.err;
    cached_key_ = script_ + seconds;
    cached_ = rbtest::json_lines(r.out);
    return cached_;
  }

  // The first event of `kind` (with `name`, when given) since the last action.
  json wait_for(const std::string& kind, const std::string& name = "") {
    for (const json& e : run())
      if (e.value("event", "") == kind && (name.empty() || e.value("name", "") == name) && at(e) >= last_ - 1e-9)
        return e;
    ADD_FAILURE() << "no " << kind << " " << name << " after " << last_ << " s; script:\n" << script_;
    return json();
  }
  json screen(const std::string& name) { return wait_for("menu_screen", name); }

  void click(const json& screen, const std::string& button) {
    for (const json& b : screen.value("buttons", json::array()))
      if (b["name"] == button) {
        click_at(screen, b["x"].get<double>() + b["w"].get<double>() / 2, b["y"].get<double>() + b["h"].get<double>() / 2);
        return;
      }
    ADD_FAILURE() << screen.value("name", "?") << " has no button " << button;
  }
  void click_at(const json& after, double x, double y) {
    const double t = std::max(last_, at(after)) + 0.1;
    add(t, "pointer_down -1 " + std::to_string(x) + " " + std::to_string(y));
    add(t + 0.05, "pointer_up -1 " + std::to_string(x) + " " + std::to_string(y));
  }
  // A finger's tap on the middle of `button`.
  void touch(const json& screen, const std::string& button) {
    for (const json& b : screen.value("buttons", json::array()))
      if (b["name"] == button) {
        const std::string where = std::to_string(b["x"].get<double>() + b["w"].get<double>() / 2) + " " +
                                  std::to_string(b["y"].get<double>() + b["h"].get<double>() / 2);
        const double t = std::max(last_, at(screen)) + 0.1;
        add(t, "pointer_down 0 " + where);
        add(t + 0.05, "pointer_up 0 " + where);
        return;
      }
    ADD_FAILURE() << screen.value("name", "?") << " has no button " << button;
  }
  // A finger's tap at a window pixel.
  void touch_at(const json& after, double x, double y) {
    const double t = std::max(last_, at(after)) + 0.1;
    const std::string where = std::to_string(x) + " " + std::to_string(y);
    add(t, "pointer_down 0 " + where);
    add(t + 0.05, "pointer_up 0 " + where);
  }
  void tap(const std::string& key, const json& after = json()) {
    add(std::max(last_, at(after)) + 0.1, "tap " + key);
  }
  // Text typed into the field that has the focus.
  void type(const std::string& text, const json& after = json()) {
    add(std::max(last_, at(after)) + 0.1, "type " + text);
  }
  // A gamepad button pressed and let go.
  void pad(const std::string& button, const json& after = json()) {
    const double t = std::max(last_, at(after)) + 0.1;
    add(t, "button 0 " + button + " down");
    add(t + 0.05, "button 0 " + button + " up");
  }
  // Tab until the screen's focus is on `button`, then Return. Tab walks the
  // buttons in reading order, so the number of presses is worked out from
  // the announced rectangles, then checked by one more run.
  void press_with_keys(const json& screen, const std::string& button) {
    const double shown = at(screen);
    std::vector<std::string> order;
    std::vector<json> buttons(screen["buttons"].begin(), screen["buttons"].end());
    std::stable_sort(buttons.begin(), buttons.end(), [](const json& a, const json& b) {
      const double ay = a["y"].get<double>(), by = b["y"].get<double>();
      if (std::abs(ay - by) > 10) return ay < by;
      return a["x"].get<double>() < b["x"].get<double>();
    });
    for (const json& b : buttons) order.push_back(b["name"]);
    for (int tries = 0; tries < 16; ++tries) {
      std::string focus;
      for (const json& e : run())
        if (e.value("event", "") == "focus" && at(e) >= shown - 1e-9) focus = e["button"];
      if (focus == button) {
        tap("Return");
        return;
      }
      const auto from = std::find(order.begin(), order.end(), focus), to = std::find(order.begin(), order.end(), button);
      const long n = static_cast<long>(order.size());
      long presses = 1;
      if (from != order.end() && to != order.end()) presses = ((to - order.begin()) - (from - order.begin()) + n) % n;
      for (long i = 0; i < std::max(presses, 1L); ++i) tap("Tab", screen);
    }
    ADD_FAILURE() << "the focus never reached " << button;
  }
  // Waits `seconds` of real time after `after`.
  void wait(const json& after, double seconds) { last_ = std::max(last_, at(after)) + seconds; }

  static double at(const json& e) { return e.is_object() ? e.value("frame", 0L) * kFrame : 0.0; }
  int count(const Events& ev, const std::string& kind, const std::string& name = "") const {
    int n = 0;
    for (const json& e : ev) n += e.value("event", "") == kind && (name.empty() || e.value("name", "") == name);
    return n;
  }

 private:
  void add(double t, const std::string& what) {
    script_ += std::to_string(t) + " " + what + "\n";
    last_ = t;
  }
  static int next_id() {
    static int n = 0;
    return n++;
  }
  std::filesystem::path file_;
  std::string args_;
  std::string script_, cached_key_;
  Events cached_;
  double last_ = 0;
};

}  // namespace rbtest
