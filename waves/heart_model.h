#pragma once
// A health pickup. It lives for dead_time seconds and heals a tank that
// drives into it: in the single-player scene only the player's tank, to full
// health, while a computer tank just takes it away; in the duel any tank, by
// up to 3. A tank already at full health leaves it for someone else.
#include "common/Tuning.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {
class Digest;
class GameObject;
class ParticleSystem;
}  // namespace rb

class heart_model : public rb::Component {
 public:
  float dead_time = tuning::kHeartLifetimeDefault;
  rb::Ref<rb::ParticleSystem> shell;

  // Puts a fresh pickup somewhere in the box between the arena's origin and
  // the player's tank at `player`, keeping the pickup's own height.
  static void place_near_player(rb::GameObject& heart, const rb::Vec3& player);
  // Puts a fresh pickup at `point`, all three coordinates.
  static void place_at(rb::GameObject& heart, const rb::Vec3& point);
  // Folds every pickup's place into a match digest (how many, then where).
  static void fold_all(rb::Digest& d);

 protected:
  void on_first_frame() override;
  void on_trigger_entered(rb::Collider& other) override;

 private:
  void take(rb::GameObject& tank);
  void hide_model();
  bool done = false;
};
