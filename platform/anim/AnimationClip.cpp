/*
 * Builds and samples keyframed clips. The typed builders append a track through add_track(), pack
 * their values into Vec4 so that one sample() serves them all, and sort the keys, an order that
 * sample() and length() rely on. Events pass through insert_event(), which keeps them in time
 * order.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace rb {

namespace {

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The sort is stable, so two keys at one time keep their given order and make a jump: sampling
// nears the first from below and starts from the second at that time.
void sort_keys(std::vector<Keyframe>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace

Vec4 AnimTrack::sample(float t) const {
  if (keys.empty()) return Vec4(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t; the returns above ensure that it and its predecessor exist.
  // With keys at 0, 1 and 3 and t = 1.5, lo is at 1, hi at 3 and f is 0.25, which Smooth turns
  // into 0.156.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  float f = span > 0 ? (t - lo->time) / span : 1.0f;
  switch (ease) {
    case Ease::Linear: break;
    case Ease::Smooth: f = smooth(f); break;
    case Ease::Step: f = 0; break;
  }
  return lo->value + (hi->value - lo->value) * f;
}

// The reference points into tracks_, so it holds only until another track is added. Keys pushed
// through it must already be in time order.
AnimTrack& AnimationClip::add_track(AnimProperty p, std::string path, Ease ease) {
  AnimTrack t;
  t.property = p;
  t.path = std::move(path);
  t.ease = ease;
  tracks_.push_back(std::move(t));
  return tracks_.back();
}

AnimTrack& AnimationClip::position(std::vector<std::pair<float, Vec3>> keys, std::string path, Ease e) {
  auto& t = add_track(AnimProperty::Position, std::move(path), e);
  for (auto& [time, v] : keys) t.keys.push_back({time, Vec4(v, 0)});
  sort_keys(t.keys);
  return t;
}

AnimTrack& AnimationClip::scale(std::vector<std::pair<float, Vec3>> keys, std::string path, Ease e) {
  auto& t = add_track(AnimProperty::Scale, std::move(path), e);
  for (auto& [time, v] : keys) t.keys.push_back({time, Vec4(v, 0)});
  sort_keys(t.keys);
  return t;
}

AnimTrack& AnimationClip::rotation(std::vector<std::pair<float, Vec3>> keys, std::string path, Ease e) {
  auto& t = add_track(AnimProperty::Rotation, std::move(path), e);
  for (auto& [time, v] : keys) t.keys.push_back({time, Vec4(v, 0)});
  sort_keys(t.keys);
  return t;
}

AnimTrack& AnimationClip::color(std::vector<std::pair<float, Color>> keys, std::string path, Ease e) {
  auto& t = add_track(AnimProperty::Color, std::move(path), e);
  for (auto& [time, c] : keys) t.keys.push_back({time, Vec4(c.r, c.g, c.b, c.a)});
  sort_keys(t.keys);
  return t;
}

AnimTrack& AnimationClip::opacity(std::vector<std::pair<float, float>> keys, std::string path, Ease e) {
  auto& t = add_track(AnimProperty::Opacity, std::move(path), e);
  for (auto& [time, a] : keys) t.keys.push_back({time, Vec4(a, 0, 0, 0)});
  sort_keys(t.keys);
  return t;
}

AnimTrack& AnimationClip::custom(std::function<void(Vec4)> setter, std::vector<std::pair<float, Vec4>> keys,
                                 Ease e) {
  auto& t = add_track(AnimProperty::Custom, {}, e);
  t.setter = std::move(setter);
  for (auto& [time, v] : keys) t.keys.push_back({time, v});
  sort_keys(t.keys);
  return t;
}

void AnimationClip::add_event(float time, std::function<void()> call) {
  AnimEvent ev;
  ev.time = time;
  ev.call = std::move(call);
  insert_event(std::move(ev));
}

void AnimationClip::insert_event(AnimEvent ev) {
  // Negative times become 0. An event goes after those of equal time, so they fire in the order
  // added.
  ev.time = std::max(0.0f, ev.time);
  auto at = std::upper_bound(events_.begin(), events_.end(), ev.time,
                             [](float v, const AnimEvent& e) { return v < e.time; });
  events_.insert(at, std::move(ev));
}

float AnimationClip::length() const {
  // Events count too, because playback that does not loop stops at this length and would miss
  // later ones.
  float len = min_length;
  for (auto& t : tracks_)
    if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
  for (auto& e : events_) len = std::max(len, e.time);
  return len;
}

}  // namespace rb
