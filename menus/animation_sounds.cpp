/*
 * Gives its object an audio source that does not play on awake, then plays the clip through it on
 * request.
 */
#include "menus/animation_sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void animation_sounds::on_first_frame() {
  auto& s = game_object().add_component<rb::AudioSource>();
  s.set_play_on_awake(false);
  source = &s;
}

void animation_sounds::play() {
  if (source && clip) source->play_one_shot(clip);
}
