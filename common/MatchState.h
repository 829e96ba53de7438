#pragma once
// What the rest of the game reads of the running match: the match
// controller's statics and flags, and the two calls the arena side makes
// into it. The controller (match/GameManager) derives from this class and so
// owns the state; tanks, waves, arenas and menus include only this header,
// which keeps the match folder at the top of the game's include graph.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class GameObject;
class Image;
class Transform;
}  // namespace rb

namespace Complete {

class TankShooting;

class MatchState : public rb::Component {
 public:
  using SpawnList = std::vector<rb::Ref<rb::Transform>>;

  // The scene's match controller (the same object as GameManager::manager).
  static rb::Ref<MatchState> manager;
  // Parent of every shot; at the world origin, emptied at each round end.
  static rb::Ref<rb::Transform> bullet_parent;
  // The firing components of the first and second tank; in single player p2
  // moves to the first surviving computer tank.
  static rb::Ref<TankShooting> p1;
  static rb::Ref<TankShooting> p2;

  // Single player, and its difficulty (always hard).
  bool AI = false;
  bool hard = false;
  // The arena's spawn points of each side, handed over when an arena loads.
  SpawnList p1_spawn_position;
  SpawnList p2_spawn_position;
  // Until the first round end.
  bool startt = false;
  // The players' bonus icons on the score bar.
  rb::Ref<rb::Image> p1_bonus_image;
  rb::Ref<rb::Image> p2_bonus_image;
  // From a round end until the next round start.
  bool ending = false;
  bool round_end = false;
  // The match is decided.
  bool end_game = false;
  // The winner screen; open while it is active.
  rb::Ref<rb::GameObject> winner_canvas;

  // Creates the tanks and starts the round loop; the arena loader calls it
  // once, before its first frame.
  virtual void start_spawn() = 0;
  // Puts every tank record's tank on a random point of its side's list (the
  // first record on `p1`, the others on `p2`) and switches it off and on.
  virtual void reset_tanks(const SpawnList& p1, const SpawnList& p2) = 0;

  // Single player is running.
  static bool single_player() { return manager && manager->AI; }
};

}  // namespace Complete
