#pragma once
// The computer tanks' shared brain: the tuning record and the graph of
// states every computer tank runs. Made once, kept for the whole run (the
// difficulty writes into the tuning, and that must last across scenes).
//
//              Look: yes
//   +--------+ ---------> +-------+  Look: no   +------+
//   | Patrol |            | Chase | ----------> | Scan |
//   +--------+ <--------- +-------+ <---------- +------+
//      ^    target gone (ActiveState: no)   Look: yes |
//      +----------------------------------------------+
//                  searched long enough (Scan: yes)
//
// Patrol drives along the patrol list (in the hard difficulty: at the
// player's tank); Chase drives at what it saw and fires when the player is
// straight ahead; Scan turns on the spot looking for the player.
#include "ai/EnemyStats.h"
#include "ai/State.h"

namespace content::ai {

struct ComputerBrain {
  EnemyStats stats;
  State remain{"Remain"};  // never runs: the target that means "stay"
  State patrol{"Patrol"};
  State chase{"Chase"};
  State scan{"Scan"};
};

// Built on first use.
ComputerBrain& computer_brain();

}  // namespace content::ai
