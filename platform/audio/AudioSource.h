#pragma once
// A sound source on an object. It has its own clip, which `play()` restarts,
// and any number of overlaid one-shots (`play_one_shot`), which leave the
// source's clip alone. `stop()` ends both. A disabled, inactive or destroyed
// source is silent; disabling it stops everything it plays.
//
// Playback advances with unscaled time (audio ignores the time scale), so
// `is_playing()` follows the clip length and the pitch the same way with or
// without a sound device.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rb {

// What kind of sound a source plays, for the player's two volumes.
enum class AudioBus { Effects, Music };

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the source's own voice (one-shots go on).
  void set_clip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void set_volume(float v);          // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void set_pitch(float p);           // clamped to [0.05, 4]
  bool loop() const { return loop_; }
  void set_loop(bool on) { loop_ = on; }
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool on) { play_on_awake_ = on; }
  // Muted sources keep playing (and keep time), unheard.
  bool mute() const { return mute_; }
  void set_mute(bool on) { mute_ = on; }
  // False (the default): heard in both ears alike. True: panned left or
  // right by where the object lies across the listener (AudioListener).
  bool spatial() const { return spatial_; }
  void set_spatial(bool on) { spatial_ = on; }
  // True: a looping clip is heard from a point in the loop of its own, so
  // several sources looping one clip at once (engines) sound apart. The
  // source's own time is unchanged; only what the device plays moves.
  bool own_loop_phase() const { return own_loop_phase_; }
  void set_own_loop_phase(bool on) { own_loop_phase_ = on; }
  AudioBus bus() const { return bus_; }
  void set_bus(AudioBus b) { bus_ = b; }

  // The player's volume of each bus, 0 to 1 (1 until set), on top of every
  // source's own; the backends apply it at their next sync.
  static void set_bus_volume(AudioBus b, float v);  // clamped to [0, 1]
  static float bus_volume(AudioBus b);

  // Restarts the source's own clip from the beginning. Nothing happens without
  // a clip or while the source is disabled or inactive.
  void play();
  // Ends the source's clip and every one-shot.
  void stop();
  // Overlays `clip` at volume x volume_scale; the source's clip is unchanged.
  void play_one_shot(AudioClipPtr clip, float volume_scale = 1.0f);
  // The source's own clip is playing (one-shots do not count).
  bool is_playing() const { return main_.active; }
  // Seconds into the source's own clip.
  float time() const;

  // One playing clip: the source's own or a one-shot. Read by the backends.
  struct Voice {
    AudioClipPtr clip;
    double position = 0;     // in clip frames
    float gain = 1;          // one-shot scale; 1 for the main voice
    bool active = false;
    bool looping = false;
    bool fresh = false;      // started since the last advance: no time has passed yet
    uint64_t id = 0;         // unique per (re)start in the run, so backends restart too
  };
  const Voice& main_voice() const { return main_; }
  // The gain a backend plays `v` at: 0 muted, else the source's volume,
  // the voice's own scale and the bus volume multiplied.
  float heard_gain(const Voice& v) const;
  const std::vector<Voice>& one_shots() const { return shots_; }

  // Moves every voice on by `seconds` of real time; ends finished ones.
  void advance(double seconds);

  // Every live source, in creation order (the backends walk this).
  static const std::vector<AudioSource*>& all();

 protected:
  void on_enabled() override;
  void on_disabled() override;

 private:
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool play_on_awake_ = true;
  bool mute_ = false;
  bool spatial_ = false;
  bool own_loop_phase_ = false;
  AudioBus bus_ = AudioBus::Effects;
  Voice main_;
  std::vector<Voice> shots_;
  void start(Voice& v, AudioClipPtr clip, float gain, bool looping);
};

}  // namespace rb
