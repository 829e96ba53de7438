#pragma once
// Opens a replay file given on the command line: read within the size a
// replay can have, decoded, and checked to be one this version of the game
// plays. False after one line on standard error naming what is wrong.
#include <string>

#include "match/Replay.h"

namespace rebound {

bool open_replay_file(const std::string& path, Complete::Replay& out);

}  // namespace rebound
