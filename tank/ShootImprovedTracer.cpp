#include "tank/ShootImprovedTracer.h"

#include "common/MatchState.h"
#include "tank/Improved_Tracer.h"

void ShootImprovedTracer::on_enabled() { first = false; }

void ShootImprovedTracer::shot() {
  if (first) return;
  first = true;
  if (rb::GameObject* target = SelectedObject.get(); target && Target_.valid()) {
    rb::GameObject& marker = Target_.instantiate(target->transform().position(), transform().rotation());
    TargetObject = &marker;
    marker.transform().set_parent(&target->transform(), true);
  }
  if (!Miss.valid()) return;
  rb::GameObject& missile = Miss.instantiate(transform().position(), transform().rotation());
  // Among the other shots, so the round end that clears them clears it too.
  if (rb::Transform* shots = Complete::MatchState::bullet_parent.get()) missile.transform().set_parent(shots, true);
  // The missile follows this launcher's marker even while the other tank's
  // launcher is out too; the tag only finds launchers that no one named.
  if (auto* tracer = missile.get_component<Improved_Tracer>()) tracer->Shooter = &game_object();
}
