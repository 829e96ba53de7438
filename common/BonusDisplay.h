#pragma once
// The bonus display as a tank's gun sees it: after every shot the gun puts
// the player's plain-gun icon back. The display itself (bonus_canvas) lives
// with the power-ups, above the tanks, and registers itself here when it is
// created.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BonusDisplay : public rb::Component {
 public:
  static rb::Ref<BonusDisplay> instance;
  // Shows the icon of weapon kind `kind` (Normal 0 ... Drunk 6) for the player.
  virtual void show_kind(int32_t kind, int player_number) = 0;
};
