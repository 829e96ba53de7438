/*
 * The store keeps the closed state, so 0 means sound on and `open` is its opposite. apply() brings
 * the listener, the sources and the icons into line with one value.
 */
#include "menus/sounds_controller.h"

#include "common/GameNames.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"

void sounds_controller::on_first_frame() {
  sounds_close = rb::Store::get_int(store_keys::kSoundsClose);
  open = sounds_close == 0;
  apply(open);
}

void sounds_controller::apply_stored_setting() {
  // Sets the listener alone; sources, icons and `open` stay as they are.
  rb::AudioListener::set_silenced(rb::Store::get_int(store_keys::kSoundsClose) != 0);
}

void sounds_controller::apply(bool on) {
  rb::AudioListener::set_silenced(!on);
  for (auto& s : sounds) {
    rb::AudioSource* src = s.get();
    if (!src) continue;
    if (on) {
      // Enabled before it plays, and below stopped before it is disabled.
      src->set_enabled(true);
      src->play();
    } else {
      src->stop();
      src->set_enabled(false);
    }
  }
  for (auto& i : sounds_image)
    if (rb::Image* img = i.get()) img->override_sprite = on ? sound_open : sound_close;
  int playing = 0;
  for (auto& s : sounds)
    if (s && s->is_playing()) ++playing;
  rb::EventLog::emit("sound_switch", {{"on", on}, {"playing", playing}});
}

void sounds_controller::oc_sounds() {
  const bool was_on = open;
  open = !open;
  apply(open);
  // Sound that was on has just been closed, so 1 is stored.
  rb::Store::set_int(store_keys::kSoundsClose, was_on ? 1 : 0);
}
