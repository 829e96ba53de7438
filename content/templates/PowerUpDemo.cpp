// "powerup-demo": every bonus pickup and special shot laid out under a close
// match camera, for looking at them (screenshots) without playing. Top row:
// the seven pickups, each under the icon the bonus display shows for it. Middle: the big, ice, drunk and shrapnel shells, a
// shrapnel burst and a laser. Bottom: a tank frozen in ice and a drunk one.
#include <vector>

#include "common/MatchState.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"
#include "content/icons/Icons.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/UiBuild.h"
#include "powerups/bonus.h"
#include "powerups/ice_mass.h"
#include "powerups/sharapnel_position.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace content::templates {

namespace {

using rb::Vec3;
using Weapon = Complete::TankShooting::bullet_types;

// Sets its tank's state once the tank's own first-frame steps have run.
class PowerUpPose : public rb::Component {
 public:
  bool laser = false, drunk = false;

 protected:
  void on_first_frame() override {
    if (auto* shoot = get_component<Complete::TankShooting>(); shoot && laser) {
      shoot->bullet_type = Weapon::Laser;
      shoot->chance_muzzle(Weapon::Laser);
      shoot->Fire();
    }
    if (auto* move = get_component<Complete::TankMovement>(); move && drunk) move->drunk_mode = true;
  }
};

// Fires its burst once, when the scene starts.
class BurstNow : public rb::Component {
 protected:
  void on_first_frame() override {
    if (auto* ring = get_component<sharapnel_position>()) ring->shot();
  }
};

void pickup(Weapon kind, bool speed, Vec3 at) {
  rb::GameObject& p = bonus_pickup().instantiate(at, rb::quat_identity());
  auto* b = p.get_component<bonus>();
  b->type = kind;
  b->speed_bonus = speed;
  const bonus_manager::prefabs& m = bonus_models();
  const rb::Template& model = speed ? m.speed : m.models[kind];
  if (model.valid()) model.instantiate().transform().set_parent(&p.transform(), false);
}

void build_demo(rb::Scene&) {
  parts::showcase_stage();
  auto& shells = rb::GameObject::create("bullet_parent");
  Complete::MatchState::bullet_parent = &shells.transform();

  // Screen right is world +z, screen down is world +x. Every kind drawn as
  // a pickup, in the rows' order, then a speed bonus.
  std::vector<Weapon> kinds;
  for (const Complete::WeaponRow& row : Complete::kWeaponRows)
    if (row.bonus) kinds.push_back(row.kind);
  auto column = [](size_t i) { return -13.5f + 4.5f * static_cast<float>(i); };
  for (size_t i = 0; i < kinds.size(); ++i) pickup(kinds[i], false, Vec3(-5.5f, 0, column(i)));
  pickup(Weapon::Guided, true, Vec3(-5.5f, 0, column(kinds.size())));
  // The display's icons in the same order, one over each pickup (at the
  // 1280 x 720 reference the pickups stand 180 units apart from x = 100).
  auto& icons_row = rb::ui::make_canvas("Bonus Icons");
  for (size_t i = 0; i <= kinds.size(); ++i)
    rb::ui::make_image(icons_row.transform(), "Icon", {0, 1}, {72.0f + 180.0f * static_cast<float>(i), -6}, {56, 56},
                       icons::get(i < kinds.size() ? icons::of(kinds[i]) : icons::Icon::Speed));

  float z = -13;
  for (const rb::Template* shell : {&big_shell(), &ice_shell(), &drunk_shell(), &shrapnel_shell()}) {
    shell->instantiate(Vec3(0, 0.92f, z), rb::quat_identity());
    z += 3.5f;
  }
  shrapnel_burst().instantiate(Vec3(0, 0.92f, 3), rb::quat_identity()).add_component<BurstNow>();

  int painted = 0;
  auto place = [&](Vec3 at, float yaw) {
    rb::GameObject& t = tank().instantiate(at, rb::euler(0, yaw, 0));
    Complete::paint_model(t, Complete::default_player_color(1 + painted++ % 2));
    return &t;
  };
  place(Vec3(0, 0, 8), 0)->add_component<PowerUpPose>().laser = true;

  rb::GameObject& frozen = *place(Vec3(5.5f, 0, -8), 270);
  ice_block().instantiate(frozen.transform().position(), frozen.transform().rotation())
      .get_component<ice_mass>()->m_tank = &frozen;
  place(Vec3(5.5f, 0, 0), 270)->add_component<PowerUpPose>().drunk = true;
}

}  // namespace

void register_powerup_demo() { rb::SceneManager::register_scene("powerup-demo", build_demo); }

}  // namespace content::templates
