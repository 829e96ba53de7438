/*
 * Keeps one pair of win counts for the whole program, indexed by player number minus one; each
 * accepted win logs both, and an unknown player has 0 wins.
 */
#include "match/DuelTally.h"

#include "platform/core/EventLog.h"

namespace duel_tally {

namespace {
int counts[2] = {0, 0};
}  // namespace

void record_win(int player) {
  if (player != 1 && player != 2) return;
  ++counts[player - 1];
  rb::EventLog::emit("tally", {{"p1", counts[0]}, {"p2", counts[1]}});
}

void reset() { counts[0] = counts[1] = 0; }

int wins(int player) { return player == 1 || player == 2 ? counts[player - 1] : 0; }

std::string text() { return "TALLY " + std::to_string(counts[0]) + " - " + std::to_string(counts[1]); }

}  // namespace duel_tally
