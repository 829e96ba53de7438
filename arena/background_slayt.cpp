/*
 * One countdown drives both the picture change and the fades, with `smooth` as the picture's
 * alpha.
 */
#include "arena/background_slayt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

// Saved before on_frame counts down, since each new picture starts from it.
void background_slayt::on_created() { counter_first = counter; }

void background_slayt::on_first_frame() { chance_image(); }

void background_slayt::chance_image() {
  const int count = static_cast<int>(ss.size());
  // Advanced before use: three pictures show as 1, 2, 0. The signed count makes an empty list
  // compare with -1.
  img_no = img_no < count - 1 ? img_no + 1 : 0;
  // With no pictures there is nothing to show, but the cycle still runs.
  if (bg_panel && img_no < count) bg_panel->override_sprite = ss[static_cast<size_t>(img_no)];
  starting = true;
}

void background_slayt::on_frame() {
  if (!starting) return;
  if (counter <= 0) {
    starting = false;
    counter = counter_first;
    chance_image();
    return;
  }
  counter -= rb::Time::delta_time();
  bool fading = false;
  if (counter < 1) {
    if (smooth > 0) smooth -= rb::Time::delta_time();
    fading = true;
  } else if (counter > counter_first - 1) {
    if (smooth < 1) smooth += rb::Time::delta_time();
    fading = true;
  }
  if (fading && bg_panel) {
    rb::Color c = bg_panel->color;
    c.a = smooth;
    bg_panel->color = c;
  }
}
