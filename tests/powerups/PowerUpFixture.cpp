/*
 * Builds a bare bonus display for the power-up tests and reads back which icons are active, so a
 * test can compare a player's display with a list of names.
 */
#include "powerups/PowerUpFixture.h"

#include <cctype>

namespace rbtest {

bonus_canvas& PowerUpTest::build_display() {
  rb::BuildScope scope;
  auto& root = rb::GameObject::create("BonusCanvas");
  auto& display = root.add_component<bonus_canvas>();
  auto icon = [&](const char* name, bool on) -> rb::Ref<rb::GameObject> {
    auto& o = rb::GameObject::create(name, &root.transform());
    o.set_active(on);
    return &o;
  };
  // Both players' icons share one root and the same names; only these references tell them apart.
  for (bonus_canvas::player1* p : {&display.p1, &display.p2}) {
    bonus_canvas::muzzles& m = p->muzzle;
    for (const Complete::WeaponRow& row : Complete::kWeaponRows) {
      std::string name = row.name;
      // Lower case gives the names tests expect, so "Laser" is reported as "laser".
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      m.icons[row.kind] = icon(name.c_str(), row.kind == Weapon::Normal);
    }
    m.speed_bonus = icon("speed_bonus", false);
  }
  return display;
}

std::vector<std::string> PowerUpTest::icons_shown(const bonus_canvas::player1& p) {
  std::vector<std::string> out;
  const bonus_canvas::muzzles& m = p.muzzle;
  // Results follow this order, not the order of pickup.
  for (const auto* icon : {&m.normal(), &m.shrapnel(), &m.guided(), &m.laser(), &m.big(), &m.ice(), &m.drunk(), &m.speed_bonus})
    if (shown(*icon)) out.push_back((*icon)->name());
  return out;
}

}  // namespace rbtest
