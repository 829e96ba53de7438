#pragma once
// The bonus display as a tank's gun sees it: after every shot the gun puts
// the player's plain-gun icon back. The display itself (bonus_canvas) lives
// with the power-ups, above the tanks, and registers itself here when it is
// created.
#include "common/WeaponKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BonusDisplay : public rb::Component {
 public:
  static rb::Ref<BonusDisplay> instance;
  // Shows the icon of weapon kind `kind` for the player.
  virtual void show_kind(Complete::WeaponKind kind, int player_number) = 0;
};
