/*
 * Feeds scripted input to the engine and records what comes out. A test queues pointer, key and
 * text input through UiTest's helpers, and nothing is delivered until the engine next polls
 * PointerFeed, normally on the next step(). Recorder sits on a UI object and logs the events it
 * receives, for the test to count or compare in order.
 */
#pragma once
// A clean engine with a hand-fed pointer source: events queued with down(),
// move() and up() reach the input facade at the start of the next frame,
// as a window's would. Positions are the input's pixels (origin top-left).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "support/EngineFixture.h"

namespace uitest {

class PointerFeed : public rb::Service {
 public:
  std::vector<rb::PointerEvent> queued;
  std::string typed;
  std::vector<std::pair<rb::KeyCode, bool>> keys;
  void poll_input() override {
    rb::Input::begin_frame();
    // Pointers go first, then keys, then text, whatever order the test queued them in; order is
    // kept only within each queue.
    for (auto& e : queued) rb::Input::pointer(e);
    for (auto& [k, d] : keys) rb::Input::key_event(k, d);
    if (!typed.empty()) rb::Input::type_text(typed);
    // Emptied so that each event is delivered once; a held key or finger is not sent again.
    queued.clear();
    keys.clear();
    typed.clear();
  }
};

// Records the pointer events that reach its object.
class Recorder : public rb::Component, public rb::PointerHandler {
 public:
  struct Seen {
    rb::PointerEventKind kind;
    int pointer;
  };
  std::vector<Seen> seen;
  // Narrow this list to let the other kinds pass to a parent handler.
  std::vector<rb::PointerEventKind> wanted{
      rb::PointerEventKind::Enter, rb::PointerEventKind::Exit,      rb::PointerEventKind::Down,
      rb::PointerEventKind::Up,    rb::PointerEventKind::Click,     rb::PointerEventKind::BeginDrag,
      rb::PointerEventKind::Drag,  rb::PointerEventKind::EndDrag};
  bool wants(rb::PointerEventKind k) const override {
    for (auto w : wanted)
      if (w == k) return true;
    return false;
  }
  void on_pointer_event(rb::PointerEventKind k, const rb::PointerEventData& d) override {
    seen.push_back({k, d.pointer_id});
  }
  // The default -99 matches any pointer; -1 could not, as tests use it as a real pointer id.
  int count(rb::PointerEventKind k, int pointer = -99) const {
    int n = 0;
    for (auto& s : seen) n += s.kind == k && (pointer == -99 || s.pointer == pointer);
    return n;
  }
};

class UiTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rb::Input::reset();
    rb::Input::set_screen_size({1280, 720});
    feed_ = std::make_unique<PointerFeed>();
    // The engine gets a raw pointer while feed_ keeps ownership, so TearDown must unregister it
    // before the fixture frees it.
    rb::Engine::add_service(feed_.get(), -100);
  }
  void TearDown() override {
    rb::Engine::remove_service(feed_.get());
    rb::Input::reset();
    EngineTest::TearDown();
  }
  void down(int id, rb::Vec2 p) { feed_->queued.push_back({id, rb::PointerPhase::Down, p}); }
  void move(int id, rb::Vec2 p) { feed_->queued.push_back({id, rb::PointerPhase::Move, p}); }
  void up(int id, rb::Vec2 p) { feed_->queued.push_back({id, rb::PointerPhase::Up, p}); }
  void key(rb::KeyCode k, bool is_down) { feed_->keys.push_back({k, is_down}); }
  void type(const std::string& s) { feed_->typed += s; }

  std::unique_ptr<PointerFeed> feed_;
};

}  // namespace uitest
