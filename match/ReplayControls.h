#pragma once
// What the viewer of a replay may do, from the keys or the on-screen
// buttons alike: play at 1, 2 or 4 times real time, pause and resume, step
// one tick while paused, and leave (to the menu, or out of the program when
// the program was started to play one file). Each change of speed writes
// "replay_speed".
namespace Complete::replay_controls {

void play_at(int speed);  // 1, 2 or 4
void toggle_pause();      // resumes at the speed it played at when paused
void step();              // one tick, while paused
void leave();
// Set once by the program: --replay FILE ends the program when left.
void set_leave_quits(bool quits);

}  // namespace Complete::replay_controls
