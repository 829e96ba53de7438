/*
 * Fades the text towards one of two colours and swaps the target whenever timeLeft runs out.
 */
#include "powerups/flash_effect.h"

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void flash_effect::on_first_frame() {
  this_text = get_component<rb::Text>();
  if (this_text) orginal_color = this_text->color;
}

void flash_effect::on_frame() {
  const float dt = rb::Time::delta_time();
  // timeLeft starts at 0, so the first frame flips swicth to true and the first fade goes towards
  // flash_color.
  if (timeLeft <= dt) {
    swicth = !swicth;
    timeLeft = flash_speed;
    return;
  }
  if (this_text) this_text->color = rb::color_lerp(this_text->color, swicth ? flash_color : orginal_color, dt / timeLeft);
  timeLeft -= dt;
}
