#include "ai/Difficulty.h"

#include "match/GameManager.h"

namespace ai_difficulty {

bool hard() { return Complete::GameManager::manager && Complete::GameManager::manager->hard; }

}  // namespace ai_difficulty
