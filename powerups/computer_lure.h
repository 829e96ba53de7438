#pragma once
// Single player: laser and guided-missile bonuses lure the computer's tank
// (the one GameManager.p2 names). Its first patrol point becomes the
// pickup, to drive right onto it; once any weapon bonus is taken, or for any
// other kind, it is the player's tank again, stopping 5 short of it.
namespace rb {
class Transform;
}

// Points the computer's tank at `goal`; nothing when it has no brain.
void lure_computer(rb::Transform* goal, float stopping_distance);
// Points it back at the player's tank (GameManager.p1).
void lure_computer_to_player();
