#include "match/WinnerReopen.h"

#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/UiScreen.h"

void WinnerReopen::on_first_frame() {
  if (reopen) reopen->set_active(false);
}

void WinnerReopen::close() {
  if (closed_ || put_away_in_ >= 0) return;
  if (mngr) mngr->winner_close();
  // Counted on real time in this component's own frames, so a pause that
  // hides the screen mid-slide only holds the count up.
  // A moment past the slide, so its last event (the model leaving) has run.
  put_away_in_ = slide_seconds + 0.1f;
  if (screen) screen->begin_leaving();
}

void WinnerReopen::on_frame() {
  if (put_away_in_ < 0) return;
  put_away_in_ -= rb::Time::unscaled_delta_time();
  if (put_away_in_ > 0) return;
  put_away_in_ = -1;
  closed_ = true;
  for (auto* half : {up.get(), down.get()})
    if (half) half->set_active(false);
  if (reopen) reopen->set_active(true);
  announce_as(kClosedName);
}

void WinnerReopen::open() {
  if (!closed_) return;
  closed_ = false;
  if (reopen) reopen->set_active(false);
  for (auto* half : {up.get(), down.get()})
    if (half) half->set_active(true);
  if (mngr) {
    if (rb::Animator* a = mngr->winner_up.get()) {
      a->set_enabled(true);
      a->play("winner_up_open");
    }
    if (rb::Animator* a = mngr->winner_down.get()) {
      a->set_enabled(true);
      a->play("winner_down_open");
    }
  }
  announce_as(kOpenName);
}

void WinnerReopen::announce_as(const char* name) {
  if (!screen) return;
  screen->screen_name = name;
  screen->begin_appearing();
}
