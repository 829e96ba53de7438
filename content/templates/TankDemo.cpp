// "tank-demo": the tank and its effects laid out on open ground under the
// match camera, for looking at them (screenshots) without playing a round.
// Top row: the five muzzles. Middle: smoke and fire, the laser, reversed
// controls, a speed boost, half health. Bottom: every explosion going off.
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace content::templates {

namespace {

using rb::Vec3;
using Weapon = Complete::TankShooting::bullet_types;

// Shows its tank's state once the tank's own first-frame steps have run.
class DemoPose : public rb::Component {
 public:
  Weapon weapon = Weapon::Normal;
  float health = 12;
  bool laser = false, drunk = false, boost = false;

 protected:
  void on_first_frame() override {
    auto* shoot = get_component<Complete::TankShooting>();
    auto* move = get_component<Complete::TankMovement>();
    auto* hp = get_component<Complete::TankHealth>();
    if (shoot) {
      shoot->chance_muzzle(weapon);
      if (laser) {
        shoot->bullet_type = Weapon::Laser;
        shoot->Fire();
      }
    }
    if (move && drunk) move->drunk_mode = true;
    if (move && boost) move->speed_up();
    if (hp && health < hp->m_CurrentHealth) {
      hp->m_CurrentHealth = health;
      hp->SetHealthUI();
    }
  }
};

void build_demo(rb::Scene&) {
  parts::showcase_stage();

  // Screen right is world +z, screen down is world +x.
  int painted = 0;
  auto place = [&](float row, float column, float yaw) {
    rb::GameObject& t = tank().instantiate(Vec3(row, 0, column), rb::euler(0, yaw, 0));
    Complete::paint_model(t, Complete::default_player_color(1 + painted++ % 2));
    return &t.add_component<DemoPose>();
  };
  const Weapon muzzles[] = {Weapon::Normal, Weapon::Shrapnel, Weapon::Guided, Weapon::Laser, Weapon::Big};
  for (int i = 0; i < 5; ++i) place(-5.5f, -12 + 6.0f * i, 270)->weapon = muzzles[i];
  place(0, -12, 270)->health = 2;
  DemoPose* laser = place(0, -6, 0);
  laser->weapon = Weapon::Laser;
  laser->laser = true;
  place(0, 0, 270)->drunk = true;
  place(0, 6, 270)->boost = true;
  place(0, 12, 270)->health = 6;
  float z = -12;
  for (const auto& e : tank_explosions()) {
    e.instantiate(Vec3(5.5f, 1, z), rb::quat_identity());
    z += 6;
  }
  big_tank_explosion().instantiate(Vec3(5.5f, 1, z), rb::quat_identity());
  bomb_tank_explosion().instantiate(Vec3(5.5f, 1, z + 6), rb::quat_identity());
}

}  // namespace

void register_tank_demo() { rb::SceneManager::register_scene("tank-demo", build_demo); }

}  // namespace content::templates
