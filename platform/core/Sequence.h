#pragma once
// Timed sequences: C++20 coroutines resumed by the frame loop after the
// per-frame steps. A sequence belongs to the component it was started on and
// stops when that component's object is deactivated or destroyed.
//
// The scheduler's own loop resumes every step of a sequence, including the
// hand-over into a nested task and back out of it, so a sequence that runs
// thousands of nested tasks in one frame never deepens the call stack (where
// handing a coroutine straight to the next one is no real tail call, as in
// the browser, that would overflow it).
//
//   rb::Task RoundStarting() {
//     co_await rb::wait_seconds(3);
//     co_await rb::next_frame();
//     co_await rb::wait_until([&] { return done; });
//     co_await OtherTask();            // runs inline, as part of this sequence
//     co_await start_sequence(X());    // waits for a sequence of its own
//   }
#include <functional>
#include <memory>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace rb {

class Component;
struct SequenceState;

class Task {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    co::coroutine_handle<> continuation;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a task runs it inline as part of the awaiting sequence: the
  // scheduler resumes it next, then the awaiting one when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  void await_suspend(co::coroutine_handle<> parent) noexcept;
  void await_resume() noexcept {}

 private:
  Handle h_;
};

// A handle to a running sequence; reads as finished once it has ended or
// been stopped.
class Sequence {
 public:
  Sequence() = default;
  bool running() const;
  bool finished() const { return !running(); }
  SequenceState* state() const;

  // Awaiting a sequence resumes in the frame it ends.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}

 private:
  friend class Scheduler;
  friend class Component;
  std::shared_ptr<struct SequenceLink> link_;
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitFrame next_frame() { return {}; }
// Scaled seconds: stands still at time scale 0.
inline WaitSeconds wait_seconds(float s) { return {s, false}; }
inline WaitSeconds wait_seconds_unscaled(float s) { return {s, true}; }
inline WaitUntil wait_until(std::function<bool()> c) { return {std::move(c)}; }
inline WaitUntil wait_while(std::function<bool()> c) {
  return {[c = std::move(c)] { return !c(); }};
}

// The frame loop's side.
class Scheduler {
 public:
  static Sequence start(Component& owner, Task task);
  static void stop(const Sequence& s);
  static void stop_all(Component& owner);
  static void resume_all();  // once per frame, after the per-frame steps
  static size_t running_count();
  static void reset();
};

}  // namespace rb
