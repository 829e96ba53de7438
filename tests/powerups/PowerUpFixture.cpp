/*
 * Creates the bonus display's icon objects by hand and reads back, by name, which are visible.
 * Both players' icons hang under the same root and use the same names, so switching the root off
 * empties the list for either player.
 */
#include "powerups/PowerUpFixture.h"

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
  for (bonus_canvas::player1* p : {&display.p1, &display.p2}) {
    bonus_canvas::muzzles& m = p->muzzle;
    // Only the plain icon starts active, so a newly built display reads {"normal"} for both
    // players.
    m.normal = icon("normal", true);
    m.shrapnel = icon("shrapnel", false);
    m.guided = icon("guided", false);
    m.laser = icon("laser", false);
    m.big = icon("big", false);
    m.ice = icon("ice", false);
    m.drunk = icon("drunk", false);
    m.speed_bonus = icon("speed_bonus", false);
  }
  return display;
}

std::vector<std::string> PowerUpTest::icons_shown(const bonus_canvas::player1& p) {
  std::vector<std::string> out;
  const bonus_canvas::muzzles& m = p.muzzle;
  for (const auto* icon : {&m.normal, &m.shrapnel, &m.guided, &m.laser, &m.big, &m.ice, &m.drunk, &m.speed_bonus})
    if (shown(*icon)) out.push_back((*icon)->name());
  return out;
}

}  // namespace rbtest
