#pragma once
// The base of every component. Behaviour goes in the on_* steps, which the
// frame loop calls in the documented order:
//   on_created      once, the first time the object is active
//   on_enabled      each time it becomes enabled and active
//   on_first_frame  once, before the first per-step or per-frame call
//   on_physics_step / on_frame / on_late_frame   while enabled and active
//   on_disabled, on_destroyed
//   on_contact_began, on_trigger_entered (also while disabled)
#include <cstdint>
#include <type_traits>

#include "platform/core/Pool.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rb {

class GameObject;
class Transform;
class Collider;
struct Contact;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();
  RB_POOLED_STORAGE

  GameObject& game_object() const { return *object_; }
  Transform& transform() const;
  Life* life() const { return life_.life(); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool is_active_and_enabled() const;

  // Lower numbers run first within a phase; then creation order.
  virtual int execution_order() const { return 0; }

  Sequence start_sequence(Task task);
  void stop_sequence(const Sequence& s);
  void stop_all_sequences();

  template <class T> T* get_component() const;

  // The per-step, per-frame and late per-frame steps a class of component
  // overrides, one bit each, so the frame loop walks only those that have
  // work in a phase. A class whose step is declared where this cannot see it
  // counts as overriding it: a spare call to an empty step, never a lost one.
  enum Hook : uint8_t { kHookStep = 1, kHookFrame = 2, kHookLate = 4, kAllHooks = 7 };
  template <class T>
  static constexpr uint8_t hooks_of() {
    uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>; })
      m |= kHookStep;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_frame), void (Component::*)()>; })
      m |= kHookFrame;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_late_frame), void (Component::*)()>; })
      m |= kHookLate;
    return m;
  }

 protected:
  virtual void on_created() {}
  virtual void on_enabled() {}
  virtual void on_first_frame() {}
  virtual void on_physics_step() {}
  virtual void on_frame() {}
  virtual void on_late_frame() {}
  virtual void on_disabled() {}
  virtual void on_destroyed() {}

 public:
  // Physics callbacks; public so that the physics world can deliver them.
  virtual void on_contact_began(const Contact&) {}
  virtual void on_trigger_entered(Collider&) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  LifeOwner life_;
  uint64_t seq_ = 0;        // creation order
  int order_ = 0;           // execution order, fixed when added
  int32_t slot_[3] = {-1, -1, -1};  // place in the engine's list of each hook
  uint8_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;       // on_enabled ran without a matching on_disabled
  bool started_ = false;
  bool start_pending_ = false;
  bool destroying_ = false;
};

}  // namespace rb
