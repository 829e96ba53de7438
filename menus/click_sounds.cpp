/*
 * Routes the clicks of a whole list of buttons through one shared audio source.
 */
#include "menus/click_sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void click_sounds::on_first_frame() {
  auto& s = game_object().add_component<rb::AudioSource>();
  s.set_play_on_awake(false);
  source = &s;
  // Each listener captures the source and clip as they are now; assigning `click` later does not
  // reach it.
  for (auto& b : butons)
    if (rb::Button* button = b.get())
      button->on_click.add_listener([src = rb::Ref<rb::AudioSource>(&s), clip = click] {
        if (src && clip) src->play_one_shot(clip);
      });
}
