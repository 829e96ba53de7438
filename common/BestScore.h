#pragma once
// The single-player best kill count, kept in the stored settings under
// "hard_max_score" (the normal difficulty's "normal_max_score" is only ever
// shown). A stored value that is not a count reads 0, with one log line.
namespace best_score {

int hard();
int normal();
// Stores `kills` when it beats the stored best; returns whether it did.
bool offer(int kills);

}  // namespace best_score
