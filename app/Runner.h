#pragma once
// Sets up the engine from the command line and drives the frame loop.
#include <memory>

#include "app/Options.h"

namespace rb {
class ScriptedInput;
}

namespace rebound {

// What the headless and the windowed run share: open_settings, then
// start_game. False (after a message): exit with status 2.
bool set_up(const Options& options, std::unique_ptr<rb::ScriptedInput>& script);
// The log's level and the stored settings (with the navigation cache).
void open_settings(const Options& options);
// Seed, event log, the input script and the game's content, then the first
// scene. False (after a message): exit with status 2.
bool start_game(const Options& options, std::unique_ptr<rb::ScriptedInput>& script);

int run_program(int argc, char** argv);
// The simulation with no window: fixed 1/60 s frames until the time or frame
// budget runs out or the game quits. Returns the exit status.
int run_headless(const Options& options);

}  // namespace rebound

namespace rebound {
// The game in a window, with sound. Returns the exit status.
int run_windowed(const Options& options);
}  // namespace rebound
