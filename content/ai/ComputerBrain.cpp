#include "content/ai/ComputerBrain.h"

#include "ai/ActiveStateDecision.h"
#include "ai/AttackAction.h"
#include "ai/ChaseAction.h"
#include "ai/LookDecision.h"
#include "ai/PatrolAction.h"
#include "ai/ScanDecision.h"

namespace content::ai {

namespace {

// The pieces hold nothing per tank: one of each serves every state.
const PatrolAction kPatrol;
const ChaseAction kChase;
const AttackAction kAttack;
const LookDecision kLook;
const ScanDecision kScan;
const ActiveStateDecision kTargetActive;

void wire(ComputerBrain& b) {
  // A sight as wide as two tanks: the gun fires when the player is roughly
  // ahead, so a moving player dodges some shots instead of none.
  b.stats.lookSphereCastRadius = 2;

  b.patrol.actions = {&kPatrol};
  b.patrol.transitions = {{&kLook, &b.chase, &b.remain}};

  b.chase.actions = {&kChase, &kAttack};
  // The target gone outranks losing sight of it: that transition comes last.
  b.chase.transitions = {{&kLook, &b.remain, &b.scan}, {&kTargetActive, &b.remain, &b.patrol}};

  // Seeing the player outranks giving up the search: the look comes last.
  b.scan.transitions = {{&kScan, &b.patrol, &b.remain}, {&kLook, &b.chase, &b.remain}};
}

}  // namespace

ComputerBrain& computer_brain() {
  static ComputerBrain* brain = [] {
    static ComputerBrain b;
    wire(b);
    return &b;
  }();
  return *brain;
}

}  // namespace content::ai
