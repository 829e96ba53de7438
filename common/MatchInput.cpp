#include "common/MatchInput.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Complete {

namespace {

struct State {
  TickInputSource* source = nullptr;
  TickInputObserver* observer = nullptr;
  TickInputObserver* recorder = nullptr;
  bool in_match = false;
  long start_frame = 0;   // the engine frame that is tick 0
  long fetched = -1;      // the tick whose records are below
  long ended = -1;        // the last tick handed to the observer
  TickInput live, used;
  // This tick's fed pause, restart and leave went to a reader.
  bool given[3] = {false, false, false};
};

enum Command { kPause, kRestart, kLeave };

bool& command_of(TickInput& t, Command c) {
  switch (c) {
    case kRestart: return t.restart;
    case kLeave: return t.leave;
    case kPause: break;
  }
  return t.pause;
}

State& S() {
  static State s;
  return s;
}

// Ends each tick after the frame's last step, scene loads included.
class TickEnd : public rb::Service {
 public:
  void end_of_frame() override { MatchInput::end_tick(); }
  void reset() override { MatchInput::reset(); }
};

void install_tick_end() {
  static TickEnd* service = nullptr;
  if (service) return;
  service = new TickEnd;
  rb::Engine::add_service(service, 1000);
}

// This tick's records, fetched from the source on the first touch.
State& current() {
  State& s = S();
  const long t = MatchInput::tick();
  if (s.fetched != t) {
    s.fetched = t;
    s.live = TickInput{};
    s.used = s.source && s.in_match ? s.source->input_for(t) : TickInput{};
    for (bool& g : s.given) g = false;
  }
  return s;
}

PlayerInput& live_of(State& s, int player) { return s.live.player[player == 2 ? 1 : 0]; }
PlayerInput& used_of(State& s, int player) { return s.used.player[player == 2 ? 1 : 0]; }
bool fed(const State& s) { return s.source && s.in_match; }

// A live press acts at once when nothing feeds the match; a fed match
// acts on the fed press, once, whoever asks first.
bool command_pressed(Command c, bool live) {
  if (!S().in_match) return live;
  State& s = current();
  command_of(s.live, c) = command_of(s.live, c) || live;
  if (!fed(s)) {
    command_of(s.used, c) = command_of(s.used, c) || live;
    return live;
  }
  if (!command_of(s.used, c) || s.given[c]) return false;
  s.given[c] = true;
  return true;
}

}  // namespace

float MatchInput::read_h(int player, float live) {
  if (!S().in_match) return live;  // a menu's preview tank, a test's lone tank
  State& s = current();
  live_of(s, player).h = live;
  if (!fed(s)) used_of(s, player).h = live;
  return used_of(s, player).h;
}

float MatchInput::read_v(int player, float live) {
  if (!S().in_match) return live;
  State& s = current();
  live_of(s, player).v = live;
  if (!fed(s)) used_of(s, player).v = live;
  return used_of(s, player).v;
}

bool MatchInput::read(int player, Field field, bool live) {
  if (!S().in_match) return live;
  State& s = current();
  auto pick = [&](PlayerInput& p) -> bool& {
    switch (field) {
      case Field::FireButton: return p.fire_button;
      case Field::FireKey: return p.fire_key;
      case Field::SecondKey: return p.second_key;
      case Field::Stick: break;
    }
    return p.fire_key;
  };
  pick(live_of(s, player)) = pick(live_of(s, player)) || live;
  if (!fed(s)) pick(used_of(s, player)) = pick(used_of(s, player)) || live;
  return pick(used_of(s, player));
}

bool MatchInput::pause_pressed(bool live) { return command_pressed(kPause, live); }
bool MatchInput::restart_pressed(bool live) { return command_pressed(kRestart, live); }
bool MatchInput::leave_pressed(bool live) { return command_pressed(kLeave, live); }

int MatchInput::pressed_by() {
  const State& s = S();
  return s.in_match && s.fetched == tick() ? s.used.by : 0;
}

void MatchInput::set_source(TickInputSource* source) {
  State& s = S();
  s.source = source;
  s.fetched = -1;
}
TickInputSource* MatchInput::source() { return S().source; }
void MatchInput::set_observer(TickInputObserver* observer) { S().observer = observer; }
TickInputObserver* MatchInput::observer() { return S().observer; }
void MatchInput::set_recorder(TickInputObserver* recorder) { S().recorder = recorder; }

void MatchInput::begin_match() {
  install_tick_end();
  State& s = S();
  if (s.in_match) end_match();
  s.in_match = true;
  s.start_frame = rb::Time::frame_count() + 1;
  s.fetched = -1;
  s.ended = -1;
  if (s.source) s.source->match_begins();
  if (s.observer) s.observer->match_begins();
  if (s.recorder) s.recorder->match_begins();
}

void MatchInput::end_match() {
  State& s = S();
  if (!s.in_match) return;
  if (s.fetched == tick() && s.ended != tick()) end_tick();  // the tick that left the match
  s.in_match = false;
  s.fetched = -1;
  if (s.observer) s.observer->match_over(s.ended + 1);
  if (s.recorder) s.recorder->match_over(s.ended + 1);
}

bool MatchInput::in_match() { return S().in_match; }
long MatchInput::tick() { return rb::Time::frame_count() - S().start_frame; }

void MatchInput::end_tick() {
  State& s = S();
  if (!s.in_match || tick() < 0) return;
  if (s.ended == tick()) return;
  current();  // a tick nobody read still takes its record, in order
  s.ended = s.fetched;
  for (TickInputObserver* o : {s.observer, s.recorder}) {
    if (!o) continue;
    o->live_tick(s.fetched, s.live);
    o->used_tick(s.fetched, s.used);
  }
}

void MatchInput::reset() {
  State& s = S();
  s.in_match = false;
  s.fetched = -1;
}

}  // namespace Complete
