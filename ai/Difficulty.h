#pragma once
// The match's difficulty as the computer tanks read it.
namespace ai_difficulty {

// The single-player mode always runs hard; false with no match.
bool hard();

}  // namespace ai_difficulty
