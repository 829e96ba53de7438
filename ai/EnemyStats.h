#pragma once
// Tuning shared by every computer tank that points at it. SetupAI writes the
// attack range and rate into it for the difficulty, so it must be shared by
// reference, never copied per tank; the values then hold for the whole run.
class EnemyStats {
 public:
  float lookRange = 60;             // length of the look decision's sight
  float lookSphereCastRadius = 1;   // radius of every sight cast
  float attackRange = 140;          // length of the attack action's sight
  float attackRate = 1;             // seconds in a state before it fires
  float searchDuration = 4;         // seconds the scan turns on the spot
  float searchingTurnSpeed = 120;   // degrees per second while scanning
};
