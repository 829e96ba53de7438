/*
 * Turns key presses into calls on the shared replay controls, and the playback speed into a number
 * of ticks for the frame loop; the object itself holds no state.
 */
#include "app/ReplayViewer.h"

#include "content/scenes/ReplayBar.h"
#include "match/ReplayControls.h"
#include "match/Replays.h"
#include "platform/input/Input.h"

namespace rebound {

namespace {
using Complete::Replays;
using rb::KeyCode;
namespace controls = Complete::replay_controls;
}  // namespace

ReplayViewer::ReplayViewer(bool quit_on_leave) { controls::set_leave_quits(quit_on_leave); }

int ReplayViewer::ticks_for(int due) {
  if (Replays::finished()) return 0;
  // Speed 0 is the pause: `due` is ignored and a requested step gives one tick. Otherwise 2 ticks
  // due at speed 4 become 8.
  if (Replays::speed() == 0) return Replays::take_step() ? 1 : 0;
  return due * Replays::speed();
}

void ReplayViewer::read_keys() {
  if (!Replays::playing()) return;
  auto down = [](KeyCode k) { return rb::Input::get_key_down(k); };
  if (down(KeyCode::Escape)) {
    controls::leave();
    return;
  }
  // Not exclusive: with 1 and 4 pressed in the same frame both calls run, 4 last.
  if (down(KeyCode::Alpha1) || down(KeyCode::Keypad1)) controls::play_at(1);
  if (down(KeyCode::Alpha2) || down(KeyCode::Keypad2)) controls::play_at(2);
  if (down(KeyCode::Alpha4) || down(KeyCode::Keypad4)) controls::play_at(4);
  if (down(KeyCode::P)) controls::toggle_pause();
  if (down(KeyCode::RightArrow) || down(KeyCode::Period)) controls::step();
  // Paused, no frame runs: the on-screen buttons show what the keys did.
  content::scenes::ReplayBar::refresh_shown();
}

}  // namespace rebound
