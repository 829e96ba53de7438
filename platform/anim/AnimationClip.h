#pragma once
// A keyframed clip: tracks that each drive one property of the animator's
// object or of a descendant (by path, "a/b"), and events at given times.
//
// In an interface element the transform's local position is its anchored
// position, so a position track slides a panel in canvas units.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace rb {

enum class AnimProperty {
  Position,  // local position (x, y, z)
  Scale,     // local scale (x, y, z)
  Rotation,  // local Euler angles in degrees (x, y, z)
  Color,     // Tintable colour (r, g, b, a)
  Opacity,   // Tintable alpha only (x)
  Custom,    // calls `setter` with the value (x, y, z, w)
};

enum class Ease { Linear, Smooth, Step };

struct Keyframe {
  float time = 0;
  Vec4 value{0};
};

struct AnimTrack {
  std::string path;  // "" is the animator's own object
  AnimProperty property = AnimProperty::Position;
  Ease ease = Ease::Linear;
  std::vector<Keyframe> keys;  // sorted by time
  std::function<void(Vec4)> setter;  // Custom only

  Vec4 sample(float t) const;
};

struct AnimEvent {
  float time = 0;
  std::function<void()> call;
  // Or: called with the playing animator's object, so one shared clip
  // reaches the component of whichever object plays it.
  std::function<void(GameObject&)> call_on;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  bool loop = false;

  // Keys are (time, value) pairs; they are sorted on insertion.
  AnimTrack& add_track(AnimProperty p, std::string path = {}, Ease ease = Ease::Linear);
  AnimTrack& position(std::vector<std::pair<float, Vec3>> keys, std::string path = {}, Ease e = Ease::Smooth);
  AnimTrack& scale(std::vector<std::pair<float, Vec3>> keys, std::string path = {}, Ease e = Ease::Smooth);
  AnimTrack& rotation(std::vector<std::pair<float, Vec3>> keys, std::string path = {}, Ease e = Ease::Smooth);
  AnimTrack& color(std::vector<std::pair<float, Color>> keys, std::string path = {}, Ease e = Ease::Linear);
  AnimTrack& opacity(std::vector<std::pair<float, float>> keys, std::string path = {}, Ease e = Ease::Linear);
  AnimTrack& custom(std::function<void(Vec4)> setter, std::vector<std::pair<float, Vec4>> keys,
                    Ease e = Ease::Linear);
  // Fires once each time playback passes `time` (every loop of a looping clip).
  void add_event(float time, std::function<void()> call);
  // The same, calling `method` on the first component of type T on the
  // object that plays the clip (the fade's end calls its scene loader);
  // nothing when that object has none.
  template <class T>
  void add_event(float time, void (T::*method)()) {
    AnimEvent e;
    e.time = time;
    e.call_on = [method](GameObject& o) {
      if (T* c = o.get_component<T>()) (c->*method)();
    };
    insert_event(std::move(e));
  }

  // The last key or event time; at least `min_length`.
  float length() const;
  float min_length = 0;

  const std::vector<AnimTrack>& tracks() const { return tracks_; }
  const std::vector<AnimEvent>& events() const { return events_; }

 private:
  void insert_event(AnimEvent e);
  std::string name_;
  std::vector<AnimTrack> tracks_;
  std::vector<AnimEvent> events_;
};

using ClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace rb
