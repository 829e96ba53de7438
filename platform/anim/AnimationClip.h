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

  // The last key or event time; at least `min_length`.
  float length() const;
  float min_length = 0;

  const std::vector<AnimTrack>& tracks() const { return tracks_; }
  const std::vector<AnimEvent>& events() const { return events_; }

 private:
  std::string name_;
  std::vector<AnimTrack> tracks_;
  std::vector<AnimEvent> events_;
};

using ClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace rb
