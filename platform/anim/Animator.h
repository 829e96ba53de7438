#pragma once
// Named states of keyframed clips, switched by play(state) or by triggers.
//
//   auto& a = obj.add_component<rb::Animator>();
//   a.add_state("idle", idle_clip);
//   a.add_state("fade_out", fade_clip).next = "black";  // after it ends
//   a.add_transition("idle", "FadeOut", "fade_out");    // "" from any state
//   a.set_default_state("idle");
//   a.set_trigger("FadeOut");
//
// Enabling the component (again) starts the default state from the
// beginning; a disabled animator does not play. Unknown states and triggers
// are logged once per name and ignored. In unscaled mode it plays while the
// game is paused (time scale 0). Animators advance in the frame loop's
// animation phase, after the timed sequences.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace rb {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorState {
  std::string name;
  ClipPtr clip;
  float speed = 1;
  std::string next;  // state entered when a non-looping clip ends; "" stays at the end
};

class Animator : public Component {
 public:
  AnimatorUpdateMode update_mode = AnimatorUpdateMode::Normal;
  float speed = 1;

  AnimatorState& add_state(std::string name, ClipPtr clip);
  // From `from` ("" for any state) to `to` when `trigger` is set.
  void add_transition(std::string from, std::string trigger, std::string to);
  void set_default_state(std::string name) { default_state_ = std::move(name); }
  const std::string& default_state() const { return default_state_; }

  // Starts `state` from `normalized_time` (0 = the beginning).
  void play(std::string_view state, float normalized_time = 0);
  // Takes the transition for `name` from the current state (or any state);
  // a known trigger with no transition from here waits until one applies.
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);

  const std::string& current_state() const { return current_; }
  float state_time() const { return time_; }                  // seconds into the state
  float normalized_time() const;                              // 0..1 (more while looping)
  bool is_playing(std::string_view state) const { return current_ == state; }
  bool has_state(std::string_view state) const;

  // Advances by `dt` seconds (the service calls it; tests may too).
  void advance(float dt);

 protected:
  void on_enabled() override;
  void on_disabled() override;
  void on_destroyed() override;

 private:
  struct Transition {
    std::string from, trigger, to;
  };
  const AnimatorState* find(std::string_view name) const;
  void enter(const AnimatorState& s, float start_time);
  void apply(const AnimatorState& s, float t);
  bool try_triggers();
  void warn_once(const std::string& what, std::string_view name);

  std::vector<AnimatorState> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> pending_triggers_;
  std::set<std::string> warned_;
  std::string default_state_;
  std::string current_;
  float time_ = 0;
  bool fresh_ = false;  // events at the state's start time still due
};

}  // namespace rb
