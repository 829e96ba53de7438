#include "tank/ShootImprovedTracer.h"

void ShootImprovedTracer::on_enabled() { first = false; }

void ShootImprovedTracer::shot() {
  if (first) return;
  first = true;
  if (rb::GameObject* target = SelectedObject.get(); target && Target_.valid()) {
    rb::GameObject& marker = Target_.instantiate(target->transform().position(), transform().rotation());
    TargetObject = &marker;
    marker.transform().set_parent(&target->transform(), true);
  }
  if (Miss.valid()) Miss.instantiate(transform().position(), transform().rotation());
}
