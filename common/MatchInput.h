#pragma once
// What a match takes from its players, one record per tick, and the one
// place it passes through. Tanks and the pause shortcuts read their stick,
// fire and pause through MatchInput::read; nothing else that can change a
// match reads the live devices (keys, pads, touch sticks, fire buttons).
//
// Feeding a match from outside (a replay, the other side of an online duel):
//   - call MatchInput::set_source(&src) before the match scene loads, or at
//     any tick; from then on, the first read of each tick takes that tick's
//     whole record from src.input_for(tick) and the live devices are not
//     used (set_source(nullptr) goes back to them);
//   - MatchInput::set_observer(&obs) hears, at the end of every tick, what
//     the live devices said in it (obs.live_tick) and what the match used
//     (obs.used_tick): a lockstep peer sends `live`; the replay recorder,
//     in a slot of its own (set_recorder), keeps `used`.
// Ticks count from 0 at the match scene's load (begin_match); a tick is one
// run of the frame loop (1/60 s), paused or not.
#include <cstdint>

namespace Complete {

struct PlayerInput {
  float h = 0, v = 0;          // the drive stick, keys and pads already folded in
  bool fire_button = false;    // the on-screen fire button (or a pad's fire) is latched
  bool fire_key = false;       // the player's fire key is held
  bool second_key = false;     // single player: player 2's fire key or Space is held
  bool operator==(const PlayerInput& o) const {
    return h == o.h && v == o.v && fire_button == o.fire_button && fire_key == o.fire_key && second_key == o.second_key;
  }
};

struct TickInput {
  PlayerInput player[2];  // players 1 and 2
  bool pause = false;     // the pause was pressed (or the window lost the focus) this tick
  // The pause panel's (or the winner screen's) buttons that leave the match:
  // play it again from the start, or go to the menu.
  bool restart = false, leave = false;
  // Whose press the above are when it came from another device (the other
  // side of an online duel: 1 or 2); 0 for this device's own.
  int by = 0;
  bool operator==(const TickInput& o) const {
    return player[0] == o.player[0] && player[1] == o.player[1] && pause == o.pause && restart == o.restart &&
           leave == o.leave && by == o.by;
  }
};

class TickInputSource {
 public:
  virtual ~TickInputSource() = default;
  // The match scene is starting (tick 0 is next): a replay puts back the
  // random numbers' state here.
  virtual void match_begins() {}
  // The record for `tick`; asked once a tick, ticks in order.
  virtual TickInput input_for(long tick) = 0;
};

class TickInputObserver {
 public:
  virtual ~TickInputObserver() = default;
  virtual void match_begins() {}
  virtual void live_tick(long /*tick*/, const TickInput& /*live*/) {}
  virtual void used_tick(long /*tick*/, const TickInput& /*used*/) {}
  // The match scene is left (or a new one begins): no more ticks of it.
  virtual void match_over(long /*ticks*/) {}
};

class MatchInput {
 public:
  enum class Field { Stick, FireButton, FireKey, SecondKey };

  // Each reader passes what the live devices say; it gets back what the
  // match uses: the same live value, or the source's for this tick.
  static float read_h(int player, float live);
  static float read_v(int player, float live);
  static bool read(int player, Field field, bool live);
  // The pause shortcuts and the pause button: true when the pause should
  // toggle now. Live presses count only while no source feeds the match.
  static bool pause_pressed(bool live);
  // The same for the buttons that restart the match or leave it for the
  // menu: a fed match acts on them on the tick they are fed for, on every
  // device that plays it.
  static bool restart_pressed(bool live);
  static bool leave_pressed(bool live);
  // Whose press the match acts on this tick (TickInput::by).
  static int pressed_by();

  static void set_source(TickInputSource* source);
  static TickInputSource* source();
  static void set_observer(TickInputObserver* observer);
  static TickInputObserver* observer();
  // The replay recorder's own slot: it hears every tick as an observer
  // does, beside whichever observer is set.
  static void set_recorder(TickInputObserver* recorder);

  // The match scene calls these: at its load, and when it goes.
  static void begin_match();
  static void end_match();
  static bool in_match();
  // Ticks since begin_match (the tick running now).
  static long tick();
  // Ends the tick: hands its records to the observer. The frame loop's
  // end-of-frame step calls it.
  static void end_tick();
  static void reset();
};

}  // namespace Complete
