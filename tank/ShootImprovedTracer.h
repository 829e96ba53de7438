#pragma once
// The guided-missile launcher under a tank (tagged "Shooter"): one missile
// per activation, homing on a marker that rides on the other player's tank.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

class ShootImprovedTracer : public rb::Component {
 public:
  rb::Ref<rb::GameObject> TargetObject;
  rb::Template Miss;
  rb::Template Target_;
  rb::Ref<rb::GameObject> SelectedObject;
  int MissileLimit = 1, MissileCount = 0;
  std::vector<rb::Ref<rb::GameObject>> Missiles;
  bool first = false;

  void shot();

 protected:
  void on_enabled() override;
};
