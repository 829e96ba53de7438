#include "app/ReplayViewer.h"

#include "common/GameNames.h"
#include "match/Replays.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rebound {

namespace {
using Complete::Replays;
using rb::KeyCode;

void set_speed(int s) {
  if (s == Replays::speed()) return;
  Replays::set_speed(s);
  rb::EventLog::emit("replay_speed", {{"speed", s}});
}
}  // namespace

int ReplayViewer::ticks_for(int due) {
  if (Replays::finished()) return 0;
  if (Replays::speed() == 0) return Replays::take_step() ? 1 : 0;
  return due * Replays::speed();
}

void ReplayViewer::read_keys() {
  if (!Replays::playing()) return;
  auto down = [](KeyCode k) { return rb::Input::get_key_down(k); };
  if (down(KeyCode::Escape)) {
    if (quit_on_leave_) {
      rb::Application::quit();
    } else {
      Replays::stop();
      rb::SceneManager::load_scene(scene_names::kMobilMenu);
    }
    return;
  }
  if (down(KeyCode::Alpha1) || down(KeyCode::Keypad1)) set_speed(resume_speed_ = 1);
  if (down(KeyCode::Alpha2) || down(KeyCode::Keypad2)) set_speed(resume_speed_ = 2);
  if (down(KeyCode::Alpha4) || down(KeyCode::Keypad4)) set_speed(resume_speed_ = 4);
  if (down(KeyCode::P)) set_speed(Replays::speed() == 0 ? resume_speed_ : 0);
  if (Replays::speed() == 0 && (down(KeyCode::RightArrow) || down(KeyCode::Period))) Replays::step();
}

}  // namespace rebound
