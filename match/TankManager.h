#pragma once
// The match's record of one tank: which template to copy, the colour and
// player number, the copy itself, its round wins and handles on its driving
// and firing. It wires a fresh copy, gives and takes control at the round
// boundaries and re-places the tank when a new arena has loaded.
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace Complete {

class TankMovement;
class TankShooting;

class TankManager {
 public:
  rb::Color m_PlayerColor = rb::Color::clear();
  rb::Template tank_prefab;
  int m_PlayerNumber = 0;
  rb::Ref<rb::GameObject> m_Instance;
  int m_Wins = 0;
  rb::Ref<TankMovement> m_Movement;
  rb::Ref<TankShooting> m_Shooting;
  rb::Ref<rb::GameObject> m_CanvasGameObject;
  bool big_tank = false;
  bool electric = false;

  // Call once m_Instance and m_PlayerNumber are set.
  void Setup();
  void EnableControl();
  void DisableControl();
  // Places the tank on a random point of `rndm` and switches it off and on,
  // which restores its health and state.
  void Reset(const std::vector<rb::Ref<rb::Transform>>& rndm);

 private:
  void set_control(bool on);
};

}  // namespace Complete
