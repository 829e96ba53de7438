/*
 * Runs coroutines as sequences that record what they wait for and are resumed once that is over.
 * resume sets g_current, and the await_suspend hooks write the wait into that sequence's state.
 * Scheduler::start runs a task at once up to its first wait; resume_all then checks the waits on
 * each call. Handles reach the state through a shared link that is nulled when the sequence ends,
 * so they may outlive it. Ended sequences leave empty slots, which compact removes after the loops
 * are done.
 */
#include "platform/core/Sequence.h"

#include <exception>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rb {

struct SequenceLink {
  SequenceState* state = nullptr;
};

// Step: not a wait; the sequence's next coroutine (a nested task, or the one
// that awaited a finished task) is to be resumed at once.
enum class WaitKind { None, Step, Frame, Seconds, Until, Sequence };

struct SequenceState {
  Component* owner = nullptr;
  // The outermost coroutine, owned by this state. Nested tasks are owned by Task objects inside
  // the awaiting frames, so destroying the root frees them too.
  Task::Handle root;
  // The coroutine to resume next: the innermost one awaited, or the root itself.
  co::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  long wait_frame = 0;
  double until_time = 0;
  bool unscaled = false;
  std::function<bool()> condition;
  std::shared_ptr<SequenceLink> waiting_for;
  std::shared_ptr<SequenceLink> link;
  // True while the sequence is on the call stack. Its frame must not be destroyed then, so a stop
  // only sets stop_requested.
  bool executing = false;
  bool stop_requested = false;
  bool finished = false;
  size_t slot = 0;
};

namespace {

// Lives as long as the program: a sequence's frame may hold handles that
// must not be destroyed during static teardown.
std::vector<std::unique_ptr<SequenceState>>& g_seqs = *new std::vector<std::unique_ptr<SequenceState>>();
SequenceState* g_current = nullptr;
size_t g_holes = 0;

void finalize(SequenceState* s) {
  // Cut before the frame is destroyed, so destructors of its locals already see the sequence as
  // finished.
  s->link->state = nullptr;
  if (s->root) s->root.destroy();
  s->root = {};
  if (s->owner) s->owner = nullptr;
  // The slot is emptied, not erased, because a caller may be looping over the list by index. The
  // state is gone after this line.
  g_seqs[s->slot].reset();
  ++g_holes;
}

void resume(SequenceState* s) {
  // Resumes can nest: a step may start another sequence, which runs at once inside it.
  SequenceState* prev = g_current;
  g_current = s;
  s->executing = true;
  // Runs on through nested tasks until the sequence waits or ends.
  do {
    s->kind = WaitKind::None;
    s->leaf.resume();
  } while (s->kind == WaitKind::Step);
  s->executing = false;
  g_current = prev;
  // Only now has the coroutine suspended, so its frame can be destroyed.
  if (s->finished || s->stop_requested) finalize(s);
}

void register_wait(WaitKind kind) {
  SequenceState* s = g_current;
  if (!s) return;
  s->kind = kind;
  s->wait_frame = Time::frame_count();
}

bool ready(const SequenceState& s, long frame) {
  switch (s.kind) {
    case WaitKind::None:
    case WaitKind::Step: return false;
    // A wait begun in frame 10 is ready in frame 11 at the earliest; the same test makes a wait of
    // zero seconds last a frame.
    case WaitKind::Frame: return frame > s.wait_frame;
    case WaitKind::Seconds:
      // The small margin absorbs rounding: a wait until 3.0 ends at a clock of 2.9999999999.
      return frame > s.wait_frame && (s.unscaled ? Time::unscaled_time() : Time::time()) >= s.until_time - 1e-9;
    case WaitKind::Until: return frame > s.wait_frame && s.condition();
    // No frame test here, so a waiter can go on in the very frame the other sequence ends.
    case WaitKind::Sequence: return !s.waiting_for || s.waiting_for->state == nullptr;
  }
  return false;
}

void compact() {
  if (g_holes == 0) return;
  std::vector<std::unique_ptr<SequenceState>> kept;
  kept.reserve(g_seqs.size() - g_holes);
  for (auto& p : g_seqs)
    if (p) {
      // finalize empties the slot by this index, so it must follow the move.
      p->slot = kept.size();
      kept.push_back(std::move(p));
    }
  g_seqs.swap(kept);
  g_holes = 0;
}

}  // namespace

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type for the log; the program still terminates below.
    throw;
  } catch (const std::exception& e) {
    log::error("a timed sequence threw: ", e.what());
  } catch (...) {
    log::error("a timed sequence threw an unknown exception");
  }
  std::terminate();
}

// Sequences only run inside the scheduler's resume loop, so g_current is
// the sequence these coroutines belong to.
void Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (!g_current) return;
  co::coroutine_handle<> cont = h.promise().continuation;
  // If A awaits B, B's end makes A the leaf and the loop in resume carries on with A. A root has
  // no continuation, so its end finishes the sequence.
  if (cont) {
    g_current->leaf = cont;
    g_current->kind = WaitKind::Step;
  } else {
    g_current->finished = true;
  }
}

void Task::await_suspend(co::coroutine_handle<> parent) noexcept {
  h_.promise().continuation = parent;
  if (!g_current) return;
  g_current->leaf = h_;
  g_current->kind = WaitKind::Step;
}

bool Sequence::running() const { return link_ && link_->state != nullptr; }
SequenceState* Sequence::state() const { return link_ ? link_->state : nullptr; }

void Sequence::await_suspend(co::coroutine_handle<>) const noexcept {
  register_wait(WaitKind::Sequence);
  // Holding the link, not the state, lets the waiter notice the end even after the state is freed.
  if (g_current) g_current->waiting_for = link_;
}

void WaitFrame::await_suspend(co::coroutine_handle<>) const noexcept { register_wait(WaitKind::Frame); }

void WaitSeconds::await_suspend(co::coroutine_handle<>) const noexcept {
  register_wait(WaitKind::Seconds);
  if (g_current) {
    g_current->unscaled = unscaled;
    g_current->until_time = (unscaled ? Time::unscaled_time() : Time::time()) + seconds;
  }
}

void WaitUntil::await_suspend(co::coroutine_handle<>) const noexcept {
  register_wait(WaitKind::Until);
  if (g_current) g_current->condition = condition;
}

Sequence Scheduler::start(Component& owner, Task task) {
  Sequence out;
  // The returned handle is empty and reads as finished; the task is destroyed without having run.
  if (!task.valid() || !owner.game_object().active_in_hierarchy()) return out;
  auto state = std::make_unique<SequenceState>();
  state->owner = &owner;
  state->root = task.release();
  state->leaf = state->root;
  state->link = std::make_shared<SequenceLink>();
  state->link->state = state.get();
  out.link_ = state->link;
  SequenceState* raw = state.get();
  raw->slot = g_seqs.size();
  // Listed before its first resume, since a task that never waits is finalized inside that call
  // and needs its slot. raw may be dangling afterwards.
  g_seqs.push_back(std::move(state));
  resume(raw);
  return out;
}

void Scheduler::stop(const Sequence& seq) {
  SequenceState* s = seq.state();
  if (!s) return;
  // A sequence stopping itself runs on to its next wait or its end, and resume then finalizes it.
  if (s->executing) s->stop_requested = true;
  else finalize(s);
}

void Scheduler::stop_all(Component& owner) {
  for (size_t i = 0; i < g_seqs.size(); ++i) {
    SequenceState* s = g_seqs[i].get();
    if (!s || s->owner != &owner) continue;
    if (s->executing) s->stop_requested = true;
    else finalize(s);
  }
}

void Scheduler::resume_all() {
  const long frame = Time::frame_count();
  // Sequences started during this pass have already had their first step, so they are left for the
  // next call. The second bound guards against the list shrinking meanwhile.
  const size_t n = g_seqs.size();
  for (size_t i = 0; i < n && i < g_seqs.size(); ++i) {
    SequenceState* s = g_seqs[i].get();
    if (s && !s->executing && !s->stop_requested && ready(*s, frame)) resume(s);
  }
  // A sequence that ended in this pass wakes the ones waiting for it in the
  // same frame, wherever they stand in the list.
  for (int pass = 0; pass < 64; ++pass) {
    bool resumed = false;
    for (size_t i = 0; i < n && i < g_seqs.size(); ++i) {
      SequenceState* s = g_seqs[i].get();
      if (s && !s->executing && s->kind == WaitKind::Sequence && ready(*s, frame)) {
        resume(s);
        resumed = true;
      }
    }
    if (!resumed) break;
  }
  compact();
}

size_t Scheduler::running_count() { return g_seqs.size() - g_holes; }

// Must not be called from inside a running sequence, because it destroys the frames at once,
// executing or not.
void Scheduler::reset() {
  for (auto& p : g_seqs)
    if (p) {
      p->link->state = nullptr;
      if (p->root) p->root.destroy();
    }
  g_seqs.clear();
  g_holes = 0;
  g_current = nullptr;
}

}  // namespace rb
