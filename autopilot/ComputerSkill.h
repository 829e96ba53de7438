#pragma once
// How well the computer plays player 2 in the duel (SETTINGS-free: chosen on
// the 2 PLAYERS page): skills 1 to 3 differ in how long it takes to react to
// a clear shot, how far off its judgement of the line can be, whether it
// banks shots off walls and whether it goes for pickups. Skill 3 is the
// autopilot at full strength. "Beginner" plays like a new player who drives
// at the other tank and fires when it looks lined up; measuring tools pit
// the skills against it.
#include <optional>
#include <string>

class Autopilot;

namespace computer_skill {

inline constexpr int kBeginner = 0;
inline constexpr int kMin = 1, kMax = 3, kDefault = 2;

// `level` from kBeginner to kMax; anything else leaves the autopilot as it is.
void apply(Autopilot& a, int level);
// "beginner", "1", "2", "3"; nullopt for anything else.
std::optional<int> parse(const std::string& name);
// The stored skill (store_keys::kComputerSkill), kDefault when absent or out of range.
int stored();

}  // namespace computer_skill
