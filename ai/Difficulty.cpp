/*
 * Reads the manager's flag on each call and keeps no copy.
 */
#include "ai/Difficulty.h"

#include "common/MatchState.h"

namespace ai_difficulty {

bool hard() { return Complete::MatchState::manager && Complete::MatchState::manager->hard; }

}  // namespace ai_difficulty
