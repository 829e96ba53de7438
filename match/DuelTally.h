#pragma once
// Matches won by each player since the players last left the menu. Restarts
// of the duel (the scene loaded again) keep it; the menu clears it. A win
// writes the event "tally" {p1, p2}.
#include <string>

namespace duel_tally {

void record_win(int player);  // 1 or 2; anything else is ignored
void reset();
int wins(int player);
// "TALLY 3 - 2", player 1 first.
std::string text();

}  // namespace duel_tally
