#pragma once
// The bonus display: for each player a model of the tank in the player's
// colour and one icon for what it carries (the plain gun, a bonus weapon or
// the speed bonus). In the duel it goes for good when the first round ends;
// in single player when the match is lost.
#include "common/BonusDisplay.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class bonus_canvas : public BonusDisplay {
 public:
  // One icon object per kind, by kind, and the speed bonus's, which may be
  // absent.
  struct muzzles {
    Complete::PerKind<rb::Ref<rb::GameObject>> icons;
    rb::Ref<rb::GameObject> speed_bonus;
    // The icons by the record's own names.
    const rb::Ref<rb::GameObject>& laser() const { return icons[Complete::WeaponKind::Laser]; }
    const rb::Ref<rb::GameObject>& shrapnel() const { return icons[Complete::WeaponKind::Shrapnel]; }
    const rb::Ref<rb::GameObject>& big() const { return icons[Complete::WeaponKind::Big]; }
    const rb::Ref<rb::GameObject>& normal() const { return icons[Complete::WeaponKind::Normal]; }
    const rb::Ref<rb::GameObject>& guided() const { return icons[Complete::WeaponKind::Guided]; }
    const rb::Ref<rb::GameObject>& ice() const { return icons[Complete::WeaponKind::Ice]; }
    const rb::Ref<rb::GameObject>& drunk() const { return icons[Complete::WeaponKind::Drunk]; }
  };
  struct player1 {
    rb::Ref<rb::GameObject> player;  // the tank model
    rb::Color colors;
    muzzles muzzle;
  };

  static rb::Ref<bonus_canvas> bc;
  player1 p1;
  player1 p2;

  // Shows the icon of `type` for that player, hiding the others.
  void get_bonus(Complete::WeaponKind type, int player_number);
  // Shows the speed icon for that player.
  void speed_bonus(int player_number);
  void show_kind(Complete::WeaponKind kind, int player_number) override;

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_destroyed() override;

 private:
  void all_close(int player_number);
};
