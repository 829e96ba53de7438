#pragma once
// The sound switch: "sounds_close" = 1 keeps the menu's sources stopped and
// shows the sound-off icon; each press flips it and stores the choice. The
// switch is labelled SOUND, so off also silences every other source of the
// game, in every scene (the program applies the stored choice at start).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace rb {
class AudioSource;
class Image;
}  // namespace rb

class sounds_controller : public rb::Component {
 public:
  std::vector<rb::Ref<rb::AudioSource>> sounds;
  std::vector<rb::Ref<rb::Image>> sounds_image;
  rb::SpritePtr sound_open;
  rb::SpritePtr sound_close;

  void oc_sounds();
  bool is_open() const { return open; }
  // Silences all of the game's sound, or lets it be heard, as the stored
  // "sounds_close" says.
  static void apply_stored_setting();

 protected:
  void on_first_frame() override;

 private:
  void apply(bool on);
  int sounds_close = 0;
  bool open = true;
};
