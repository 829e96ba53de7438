#pragma once
// The real "2Player" scene, loaded in-process with the real tank, arena and
// interface, with input frames started as a window starts them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Content.h"
#include "match/GameManager.h"
#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace rbtest {

// Starts each input frame as a window does, so a key pressed here goes
// down for one frame only; queued keys and pointer events arrive in the
// next frame's input step.
class InputFrames : public rb::Service {
 public:
  std::vector<std::pair<rb::KeyCode, bool>> keys;
  std::vector<rb::PointerEvent> pointers;
  int focus = -1;  // 0 or 1: the window loses or gains the focus
  void poll_input() override {
    rb::Input::begin_frame();
    if (focus >= 0) rb::Input::set_focus(focus == 1);
    focus = -1;
    for (auto& [k, down] : keys) rb::Input::key_event(k, down);
    for (auto& e : pointers) rb::Input::pointer(e);
    keys.clear();
    pointers.clear();
  }
};

class DuelSceneTest : public EngineTest {
 protected:
  Complete::GameManager* gm = nullptr;
  InputFrames frames_;
  const char* scene_name = "2Player";  // a subclass may load "1Player" instead

  void SetUp() override {
    EngineTest::SetUp();
    rb::Engine::add_service(&frames_, -100);
    rb::Input::reset();
    rb::Input::set_screen_size({1280, 720});
    rb::EventLog::capture(true);
    rb::Ads::reset();
    content::register_content({});
    before_load();
    rb::SceneManager::load_now(scene_name);
    step(2);
    gm = Complete::GameManager::manager.get();
    ASSERT_TRUE(gm);
  }
  // What a test sets up about the device before the scene is made.
  virtual void before_load() {}
  void TearDown() override {
    rb::Engine::remove_service(&frames_);
    rb::Input::reset();
    rb::EventLog::capture(false);
    rb::Ads::reset();
    EngineTest::TearDown();
  }
  rb::GameObject& tank(int i) { return *gm->m_Tanks[i]->m_Instance; }
  // A key pressed in the next frame and let go in the one after.
  void tap(rb::KeyCode k) {
    frames_.keys.push_back({k, true});
    step();
    frames_.keys.push_back({k, false});
    step();
  }
  void set_focus(bool on) {
    frames_.focus = on ? 1 : 0;
    step();
  }
  // A mouse click on the middle of a window rectangle (origin top-left).
  void click_at(rb::Vec2 p) {
    frames_.pointers.push_back({-1, rb::PointerPhase::Down, p});
    step();
    frames_.pointers.push_back({-1, rb::PointerPhase::Up, p});
    step();
  }
  std::vector<nlohmann::json> events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& e : rb::EventLog::captured())
      if (e["event"] == name) out.push_back(e);
    return out;
  }
  static bool shown(const rb::Ref<rb::GameObject>& o) { return o && o->active_in_hierarchy(); }
  bool arena_loaded() const {
    for (auto& e : rb::EventLog::captured())
      if (e["event"] == "scene_loaded" && e["name"].get<std::string>().rfind("Level", 0) == 0) return true;
    return false;
  }
};


}  // namespace rbtest
