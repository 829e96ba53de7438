/*
 * Swaps the main panel and a sub-screen: the new page shows at once, the two halves animate, and
 * the old page is switched off by a delayed hide(). Tickets keep overlapping swaps apart, since
 * showing a page or starting a new hide renews its number and hide() acts only if its own is still
 * the latest. current_ does the same for the preview tanks, whose opening also comes after a
 * delay.
 */
#include "menus/menu_anim_controller.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiScreen.h"

namespace {

void start(rb::Animator* a, const char* state) {
  if (!a) return;
  // on_first_frame() switches these animators off, so they are enabled again before a state is
  // played.
  a->set_enabled(true);
  a->play(state);
}

void switch_off(rb::Animator* a) {
  if (a) a->set_enabled(false);
}

void set_active(rb::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

// A page on its way out while it still slides: no focus, no announcement.
void leaving(rb::GameObject* o) {
  if (rb::UiScreen* s = o ? o->get_component<rb::UiScreen>() : nullptr) s->begin_leaving();
}

}  // namespace

void menu_anim_controller::on_first_frame() {
  set_active(main_panel.get(), true);
  switch_off(main_up.get());
  switch_off(main_down.get());
  set_active(p2_tank.get(), false);
  set_active(p2_tank2.get(), false);
  set_active(p1_tank.get(), false);
  switch_off(main_play_up.get());
  switch_off(main_play_down.get());
  switch_off(p2_main_play_up.get());
  switch_off(p2_main_play_down.get());
}

// Finds or creates the number for `go`; renewing it voids the hides that carry an older one. A
// hide started with ticket 5 does nothing if show() has since made it 6.
int menu_anim_controller::ticket_for(rb::GameObject& go, bool renew) {
  for (Pending& p : tickets_)
    if (p.target.get() == &go) {
      if (renew) p.ticket = ++next_ticket_;
      return p.ticket;
    }
  tickets_.push_back({rb::Ref<rb::GameObject>(&go), ++next_ticket_});
  return tickets_.back().ticket;
}

void menu_anim_controller::show(rb::GameObject& go) {
  ticket_for(go, true);
  go.set_active(true);
  // Shown again before its hide came round: it appears anew.
  if (rb::UiScreen* s = go.get_component<rb::UiScreen>()) s->begin_appearing();
}

void menu_anim_controller::menu_close(rb::GameObject* go) {
  if (!go) return;
  // A second sub-screen asked for while one is still open: that one goes now.
  if (rb::GameObject* before = current_.get(); before && before != go) {
    // The screen goes off right here, so a hide still waiting for it is voided and cannot strike
    // later, when it may be open again.
    ticket_for(*before, true);
    before->set_active(false);
    start_sequence(close_player_tank(rb::Ref<rb::GameObject>(before), false));
  }
  current_ = go;
  show(*go);
  start(main_down.get(), "main_down_open");
  start(main_up.get(), "main_up_open");
  if (rb::GameObject* panel = main_panel.get()) {
    leaving(panel);
    // The ticket is drawn now, before the wait, so whatever happens to the panel in the meantime
    // shows as a different number.
    start_sequence(hide(rb::Ref<rb::GameObject>(panel), ticket_for(*panel, true)));
  }
  start_sequence(close_player_tank(rb::Ref<rb::GameObject>(go), true));
}

void menu_anim_controller::menu_open(rb::GameObject* go) {
  if (!go) return;
  start_sequence(close_player_tank(rb::Ref<rb::GameObject>(go), false));
  if (rb::GameObject* panel = main_panel.get()) show(*panel);
  start(main_down.get(), "main_down_close");
  start(main_up.get(), "main_up_close");
  // Cleared at once, so a preview still waiting to open for this screen finds no match and stays
  // off. When another screen is current, it is left alone.
  if (current_.get() == go) current_ = nullptr;
  leaving(go);
  start_sequence(hide(rb::Ref<rb::GameObject>(go), ticket_for(*go, true)));
}

rb::Task menu_anim_controller::hide(rb::Ref<rb::GameObject> go, int ticket) {
  co_await rb::wait_seconds(kHideSeconds);
  // Shown again meanwhile: this hide is out of date.
  if (go && ticket_for(*go, false) == ticket) go->set_active(false);
}

rb::Task menu_anim_controller::close_player_tank(rb::Ref<rb::GameObject> go, bool open) {
  co_await rb::wait_seconds(kPreviewSeconds);
  // The screen may have been destroyed during the wait, so the reference is tested before its name
  // is read.
  if (!go) co_return;
  // A preview shown for a screen that has been put away meanwhile stays off.
  if (open && current_.get() != go.get()) co_return;
  if (go->name() == kTwoPlayerScreen) {
    set_active(p2_tank.get(), open);
    set_active(p2_tank2.get(), open);
  }
  if (go->name() == kOnePlayerScreen || go->name() == kOnlineScreen) set_active(p1_tank.get(), open);
}

void menu_anim_controller::play_bt() {
  // No state is named here, unlike in start(): these animators were switched off on the first
  // frame and are simply enabled.
  if (main_play_up) main_play_up->set_enabled(true);
  if (main_play_down) main_play_down->set_enabled(true);
}

void menu_anim_controller::p2_play_bt() {
  if (p2_main_play_up) p2_main_play_up->set_enabled(true);
  if (p2_main_play_down) p2_main_play_down->set_enabled(true);
}
