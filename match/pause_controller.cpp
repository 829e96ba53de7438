/*
 * Freezes and resumes a match around its pause panel, and restarts or leaves it. oc() flips
 * `open`: opening notes what is on show, hides it, stops the sounds and sets the time scale to 0,
 * and closing uses those notes to put things back. The panel itself is hidden by a delayed
 * sequence, which a quick reopening has to cancel. Restarting and leaving share one flag, so
 * whichever comes first decides, and both fall back to a plain scene load when the scene has set
 * no function of its own.
 */
#include "match/pause_controller.h"

#include "common/GameNames.h"
#include "common/MatchInput.h"
#include "common/TankBrain.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "powerups/bonus_canvas.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace {

// Empty references are passed over, so callers need not check whether a scene or tank has the
// object.
void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
// Shown as the object's own switch says, whether or not its tank is in the
// round, so that putting it back restores exactly that switch.
bool shown(const rb::Ref<rb::GameObject>& o) { return o && o->active_self(); }

rb::Ref<rb::GameObject> fire_of(const rb::Ref<Complete::TankShooting>& tank) {
  if (!tank) return nullptr;
  auto* health = tank->get_component<Complete::TankHealth>();
  return health ? health->fire : nullptr;
}

rb::Ref<rb::AudioSource> engine_sound_of(const rb::Ref<Complete::TankShooting>& tank) {
  if (!tank) return nullptr;
  auto* movement = tank->get_component<Complete::TankMovement>();
  return movement ? movement->m_MovementAudio : nullptr;
}

// A computer tank's engine, as its brain holds it.
rb::Ref<rb::AudioSource> brain_sound_of(const rb::Ref<Complete::TankShooting>& tank) {
  if (!tank) return nullptr;
  auto* brain = tank->get_component<TankBrain>();
  return brain ? brain->movement_sounds : nullptr;
}

}  // namespace

void pause_controller::on_first_frame() {
  // The animators stay off until slide() turns them on, so neither half moves before the first
  // opening.
  if (mobile_up) mobile_up->set_enabled(false);
  if (mobile_down) mobile_down->set_enabled(false);
  // A restart by held Space comes while the scale is 0 and restart_match() leaves it so; the new
  // match sets it running here.
  rb::Time::set_time_scale(1);
  show(mobile_pause_panel, false);
  show(pause_panel, false);
  fire1 = fire_of(Complete::GameManager::p1);
  // Only a duel has a second player's fire; against the computer fire2 stays empty and show()
  // ignores it.
  if (mngr && !mngr->AI) fire2 = fire_of(Complete::GameManager::p2);
  // The bonus display, reached through its instance.
  if (!bonus_canvas_obje && bonus_canvas::bc) bonus_canvas_obje = &bonus_canvas::bc->game_object();
}

void pause_controller::on_frame() {
  // Holding Space on the open panel plays the match again.
  if (open && Complete::MatchInput::restart_pressed(rb::Input::get_key(rb::KeyCode::Space))) restart_match(true);
}

void pause_controller::restart_match(bool at_once) {
  // Shared with leave_match() and not cleared again, so a MENU press after RESTART does nothing,
  // and the reverse.
  if (leaving_) return;
  leaving_ = true;
  if (restart_scene && !at_once) restart_scene();
  else rb::SceneManager::load_scene(rb::SceneManager::active_scene_name());
}

void pause_controller::leave_match() {
  if (leaving_) return;
  leaving_ = true;
  // The player number goes along so that the scene can name who left.
  if (leave_scene) leave_scene(Complete::MatchInput::pressed_by());
  else rb::SceneManager::load_scene(scene_names::kMobilMenu);
}

void pause_controller::leave_later(float seconds) { start_sequence(leave_after(seconds)); }

rb::Task pause_controller::leave_after(float seconds) {
  co_await rb::wait_seconds(seconds);
  if (leave_scene) leave_scene(0);
  else rb::SceneManager::load_scene(scene_names::kMobilMenu);
}

std::string pause_controller::left_line(int player) { return "PLAYER " + std::to_string(player) + " LEFT THE MATCH"; }

void pause_controller::slide(bool opening) {
  // Enabled before play(), since on_first_frame() turned them off.
  for (rb::Animator* a : {mobile_up.get(), mobile_down.get()})
    if (a) a->set_enabled(true);
  if (mobile_up) mobile_up->play(opening ? "pause_up_open" : "pause_up_close");
  if (mobile_down) mobile_down->play(opening ? "pause_down_open" : "pause_down_close");
}

// The handle is kept so that oc() can stop the hiding when the panel opens again within the half
// second.
void pause_controller::hide_panel_later() { closing_ = start_sequence(close_panel()); }

void pause_controller::oc() {
  open = !open;
  const bool duel = mngr && !mngr->AI;
  if (open) {
    // A slide-out still under way from the last close must not hide the
    // panel that is opening now.
    stop_sequence(closing_);
    slide(true);
    if (mngr && shown(mngr->winner_canvas)) {
      winner_canvas_open = true;
      show(mngr->winner_canvas, false);
    }
    // Noted before hiding; the other way round the note would always say hidden and nothing would
    // come back.
    bonus_canvas_open = shown(bonus_canvas_obje);
    show(bonus_canvas_obje, false);
    p1_fire_open = shown(fire1);
    if (duel) {
      p2_fire_open = shown(fire2);
      show(fire2, false);
    }
    show(fire1, false);
    rb::Time::set_time_scale(0);
    const int by = Complete::MatchInput::pressed_by();
    // A press on this device gives 0 and plain "PAUSED"; 2 gives "PLAYER 2 PAUSED".
    if (title) title->text = by ? "PLAYER " + std::to_string(by) + " PAUSED" : "PAUSED";
    // Still up from a close moments ago: shown afresh, so that it takes the
    // keys' focus and announces itself as any opening does.
    if (shown(mobile_pause_panel)) show(mobile_pause_panel, false);
    show(mobile_pause_panel, true);
    // Looked up at each opening and held until the close, so the sources started again are the
    // very ones stopped here.
    p1 = engine_sound_of(Complete::GameManager::p1);
    // In single player p2 is the computer tank the match names now.
    p2 = duel ? engine_sound_of(Complete::GameManager::p2) : brain_sound_of(Complete::GameManager::p2);
    // This reaches the source on each tank object itself; the engine sources, held by the movement
    // or the brain, are stopped separately below.
    tank_sound_disable(true);
    if (p1) p1->stop();
    if (p2) p2->stop();
    rb::EventLog::emit("paused");
    return;
  }

  slide(false);
  // Set only when the opening hid the winner screen, and cleared here so that a later pause does
  // not bring it up by mistake.
  if (winner_canvas_open && mngr) {
    winner_canvas_open = false;
    show(mngr->winner_canvas, true);
    if (auto* music = mngr->winner_canvas ? mngr->winner_canvas->get_component<rb::AudioSource>() : nullptr) {
      // The player's sound setting decides, as it may have been changed while the panel was open:
      // any value but 0 keeps the music silent.
      if (rb::Store::get_int(store_keys::kSoundsClose) != 0) music->stop();
      else music->play();
    }
  }
  rb::Time::set_time_scale(1);
  hide_panel_later();
  tank_sound_disable(false);
  // What was already hidden before the pause stays hidden: a tank that was not on fire does not
  // come back burning.
  if (bonus_canvas_open) show(bonus_canvas_obje, true);
  if (p1_fire_open) show(fire1, true);
  if (duel && p2_fire_open) show(fire2, true);
  if (p1) p1->play();
  if (p2) p2->play();
  rb::EventLog::emit("resumed", {{"restored", true}});
}

void pause_controller::closed_panel() {
  rb::Time::set_time_scale(1);
  hide_panel_later();
  slide(false);
  // False tells a listener that the match was left, not resumed through oc().
  rb::EventLog::emit("resumed", {{"restored", false}});
}

// True stops and false plays. Tanks not yet spawned and those without a source are skipped.
void pause_controller::tank_sound_disable(bool stop) {
  if (!mngr) return;
  for (const auto& rec : mngr->m_Tanks) {
    if (!rec || !rec->m_Instance) continue;
    auto* source = rec->m_Instance->get_component<rb::AudioSource>();
    if (!source) continue;
    if (stop) source->stop();
    else source->play();
  }
}

rb::Task pause_controller::close_panel() {
  // Leaves the panel visible while its halves slide out; hidden at once, the slide would not be
  // seen.
  co_await rb::wait_seconds(0.5f);
  show(mobile_pause_panel, false);
}
