/*
 * Plays one named state at a time. play(), a matched trigger, a finished state's `next` and the
 * default state all lead to enter(), which sets the time and poses the object at once. advance()
 * then takes a pending trigger, moves the time, fires the events it passed, applies the clip and
 * may follow `next`. Enabling registers with anim_service and starts the default state; disabling
 * or destruction unregisters.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorService.h"
#include "platform/anim/Tintable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rb {

namespace {

Tintable* tintable_on(GameObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
  return nullptr;
}

}  // namespace

AnimatorState& Animator::add_state(std::string name, ClipPtr clip) {
  for (auto& s : states_)
    if (s.name == name) {
      // Adding a known name swaps only the clip, so the state's speed and `next` stay as they were
      // set.
      s.clip = std::move(clip);
      return s;
    }
  if (default_state_.empty()) default_state_ = name;
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
  return states_.back();
}

void Animator::add_transition(std::string from, std::string trigger, std::string to) {
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

const AnimatorState* Animator::find(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::has_state(std::string_view state) const { return find(state) != nullptr; }

void Animator::warn_once(const std::string& what, std::string_view name) {
  // The key joins kind and name, so a state and a trigger of the same name each get their own
  // warning.
  const std::string key = what + ":" + std::string(name);
  if (!warned_.insert(key).second) return;
  log::warn("Animator on \"", game_object().name(), "\": no ", what, " called \"", name, "\"; ignored");
}

void Animator::play(std::string_view state, float normalized) {
  const AnimatorState* s = find(state);
  if (!s) {
    warn_once("state", state);
    return;
  }
  // For a 2 second clip, 0.5 starts at 1 second. Negative values start at 0, and a state without a
  // clip has length 0.
  const float len = s->clip ? s->clip->length() : 0.0f;
  enter(*s, std::max(0.0f, normalized) * len);
}

void Animator::set_trigger(std::string_view name) {
  const bool known = std::any_of(transitions_.begin(), transitions_.end(),
                                 [&](const Transition& t) { return t.trigger == name; });
  if (!known) {
    warn_once("trigger", name);
    return;
  }
  // A trigger waits here until a transition takes it or it is reset, so it may be set before the
  // state that answers it is entered. Setting it twice counts once.
  if (std::find(pending_triggers_.begin(), pending_triggers_.end(), name) == pending_triggers_.end())
    pending_triggers_.emplace_back(name);
}

void Animator::reset_trigger(std::string_view name) {
  pending_triggers_.erase(std::remove(pending_triggers_.begin(), pending_triggers_.end(), name),
                          pending_triggers_.end());
}

float Animator::normalized_time() const {
  const AnimatorState* s = find(current_);
  const float len = s && s->clip ? s->clip->length() : 0.0f;
  // A state of no length reports 1, as one that has finished, and the division by zero is avoided.
  return len > 0 ? time_ / len : 1.0f;
}

// Takes at most one transition per call, trying triggers in the order set and, for each,
// transitions in the order added. An empty `from` matches whatever state is current.
bool Animator::try_triggers() {
  for (auto it = pending_triggers_.begin(); it != pending_triggers_.end(); ++it) {
    for (auto& t : transitions_) {
      if (t.trigger != *it || !(t.from.empty() || t.from == current_)) continue;
      const AnimatorState* to = find(t.to);
      // The trigger is spent even when the target state is missing, or every update would try it
      // again. Both paths below return, since erasing invalidates `it`.
      pending_triggers_.erase(it);
      if (!to) {
        warn_once("state", t.to);
        return false;
      }
      enter(*to, 0);
      return true;
    }
  }
  return false;
}

void Animator::enter(const AnimatorState& s, float start_time) {
  current_ = s.name;
  time_ = start_time;
  // Makes the next advance() include events exactly at start_time; otherwise an event at 0 would
  // be skipped, as later ranges leave out their lower end.
  fresh_ = true;
  apply(s, start_time);
}

void Animator::apply(const AnimatorState& s, float t) {
  if (!s.clip) return;
  for (const AnimTrack& track : s.clip->tracks()) {
    if (track.keys.empty()) continue;
    const Vec4 v = track.sample(t);
    if (track.property == AnimProperty::Custom) {
      if (track.setter) track.setter(v);
      continue;
    }
    Transform* target = track.path.empty() ? &transform() : transform().find(track.path);
    if (!target) continue;  // a missing child is content's business; the rest still plays
    switch (track.property) {
      case AnimProperty::Position: target->set_local_position(Vec3(v)); break;
      case AnimProperty::Scale: target->set_local_scale(Vec3(v)); break;
      case AnimProperty::Rotation: target->set_local_euler_angles(Vec3(v)); break;
      case AnimProperty::Color:
        if (auto* tint = tintable_on(target->game_object())) tint->set_tint(Color(v.x, v.y, v.z, v.w));
        break;
      case AnimProperty::Opacity:
        if (auto* tint = tintable_on(target->game_object())) {
          // Only the alpha changes, so an opacity track can follow a colour track on the same
          // object; in the other order the colour track overwrites the alpha.
          Color c = tint->tint();
          c.a = v.x;
          tint->set_tint(c);
        }
        break;
      case AnimProperty::Custom: break;
    }
  }
}

void Animator::advance(float dt) {
  if (current_.empty()) {
    // States added after the component was enabled: start the default one.
    const AnimatorState* d = default_state_.empty() ? nullptr : find(default_state_);
    if (!d) return;
    enter(*d, 0);
  }
  // The state is looked up after this, so one entered by a trigger also moves on by dt in the same
  // update.
  try_triggers();
  const AnimatorState* s = find(current_);
  if (!s) return;
  const std::string state_name = current_;
  const float len = s->clip ? s->clip->length() : 0.0f;
  const bool loop = s->clip && s->clip->loop && len > 0;
  // Clamped at 0, so a negative speed holds the time still instead of running backwards.
  const float step = std::max(0.0f, dt * speed * s->speed);
  const float from = time_;
  const bool inclusive = fresh_;
  fresh_ = false;
  float to = from + step;
  if (!loop) to = std::min(to, len);
  // Stored before events fire, and not yet wrapped for a loop, so that fire() can tell from time_
  // != to that a call moved the playback.
  time_ = to;

  // Events in (from, to], or [from, to] on the state's first update. A loop
  // fires each of its events once per cycle; an event at the length counts
  // as one at the start.
  if (s->clip && !s->clip->events().empty()) {
    const ClipPtr clip = s->clip;  // an event may replace the state's clip
    auto fire = [&](float lo, bool lo_in, float hi, bool hi_in) {
      for (const AnimEvent& e : clip->events()) {
        float et = e.time;
        if (loop && et >= len) et = 0;
        if ((lo_in ? et >= lo : et > lo) && (hi_in ? et <= hi : et < hi)) {
          if (e.call) e.call();
          if (e.call_on) e.call_on(game_object());
          // The call may have played another state or disabled us.
          if (current_ != state_name || time_ != to || !enabled()) return false;
        }
      }
      return true;
    };
    if (!loop) {
      // A false result ends the whole update, so the old state's pose and `next` do not overwrite
      // what the event started.
      if (!fire(from, inclusive, to, true)) return;
    } else {
      // With length 2, from 1.5 and step 1, the first pass covers (1.5, 2) and the second [0,
      // 0.5]. Passes that reach the end leave it out and the next one includes 0, so an event at
      // the join fires once.
      float lo = std::fmod(from, len);
      bool lo_in = inclusive;
      float remaining = step;
      while (true) {
        const float room = len - lo;
        if (remaining < room) {
          if (!fire(lo, lo_in, lo + remaining, true)) return;
          break;
        }
        if (!fire(lo, lo_in, len, false)) return;
        remaining -= room;
        lo = 0;
        lo_in = true;
      }
    }
  }
  if (loop) time_ = std::fmod(time_, len);
  apply(*s, time_);
  // Reaching the end enters `next` within the same update, and any time left over is dropped. A
  // state without a clip has length 0, so it moves on at its first update.
  if (!loop && time_ >= len && !s->next.empty()) {
    if (const AnimatorState* n = find(s->next)) enter(*n, 0);
    else warn_once("state", s->next);
  }
}

void Animator::on_enabled() {
  anim_service::add(*this);
  // Triggers still pending from before are dropped, and the default state begins again at 0
  // whatever was playing when the component was disabled.
  pending_triggers_.clear();
  if (default_state_.empty()) {
    current_.clear();
    return;
  }
  if (const AnimatorState* s = find(default_state_)) enter(*s, 0);
  else warn_once("state", default_state_);
}

void Animator::on_disabled() { anim_service::remove(*this); }
void Animator::on_destroyed() { anim_service::remove(*this); }

}  // namespace rb
