#include "menus/hover_controller.h"

#include "menus/PointerDelegates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void hover_controller::on_first_frame() {
  auto& s = game_object().add_component<rb::AudioSource>();
  s.set_play_on_awake(false);
  source = &s;
  listen_to_pointer(*this);
}

void hover_controller::hover() { transform().set_local_scale(rb::Vec3(hover_scale)); }

// Hidden under the pointer (its page went away), it never hears the pointer
// leave; it must not come back grown.
void hover_controller::on_disabled() { end_hover(); }

void hover_controller::end_hover() { transform().set_local_scale(rb::Vec3(1)); }

void hover_controller::click() {
  if (source && click_clip) source->play_one_shot(click_clip);
}
