/*
 * Passes the viewer's actions on to Replays, which holds the playback's speed and state, and
 * ignores each of them while no replay is playing. Speed changes go through one helper that writes
 * its event only when the speed really differs.
 */
#include "match/ReplayControls.h"

#include "common/GameNames.h"
#include "match/Replays.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Complete::replay_controls {

namespace {
bool g_leave_quits = false;
int g_resume_speed = 1;  // the speed it played at when paused

void set_speed(int s) {
  if (s == Replays::speed()) return;
  Replays::set_speed(s);
  rb::EventLog::emit("replay_speed", {{"speed", s}});
}
}  // namespace

void play_at(int speed) {
  if (Replays::playing()) set_speed(speed);
}

void toggle_pause() {
  if (!Replays::playing()) return;
  if (Replays::speed() == 0) {
    set_speed(g_resume_speed);
  } else {
    // Kept before the speed becomes 0: at 4, pausing stores 4 and resuming sets 4 again.
    g_resume_speed = Replays::speed();
    set_speed(0);
  }
}

void step() {
  if (Replays::playing() && Replays::speed() == 0) Replays::step();
}

void leave() {
  if (!Replays::playing()) return;
  if (g_leave_quits) {
    rb::Application::quit();
    return;
  }
  Replays::stop();
  rb::SceneManager::load_scene(scene_names::kMobilMenu);
}

void set_leave_quits(bool quits) { g_leave_quits = quits; }

}  // namespace Complete::replay_controls
