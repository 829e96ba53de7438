#pragma once
// Tuning shared by every computer tank that points at it. SetupAI writes the
// attack range and rate into it for the difficulty, so it must be shared by
// reference, never copied per tank; the values then hold for the whole run.
#include "common/Tuning.h"

class EnemyStats {
 public:
  float lookRange = tuning::kLookRange;           // length of the look decision's sight
  float lookSphereCastRadius = tuning::kSightRadius; // radius of every sight cast
  float attackRange = tuning::kAttackRange;        // length of the attack action's sight
  float attackRate = tuning::kAttackRate;           // seconds in a state before it fires
  float searchDuration = tuning::kSearchSeconds;       // seconds the scan turns on the spot
  float searchingTurnSpeed = tuning::kSearchTurnSpeed; // degrees per second while scanning
};
