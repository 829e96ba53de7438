#pragma once
// Power-up tests: the tank world of the tank tests, a stand-in match
// controller carrying the real spawner, arenas' bonus points, real pickups
// and the bonus display.
#include <string>
#include <vector>

#include "common/MatchState.h"
#include "content/templates/Templates.h"
#include "platform/core/Scene.h"
#include "powerups/bonus.h"
#include "powerups/bonus_canvas.h"
#include "powerups/bonus_manager.h"
#include "powerups/bonus_spawn.h"
#include "tank/TankFixture.h"

namespace rbtest {

using Weapon = Complete::TankShooting::bullet_types;

// Owns the match flags the power-ups read; no round loop.
class TestMatch : public Complete::MatchState {
 public:
  void start_spawn() override {}
  void reset_tanks(const SpawnList&, const SpawnList&) override {}

 protected:
  void on_created() override { manager = this; }
};

class PowerUpTest : public TankTest {
 protected:
  TestMatch* match = nullptr;
  bonus_manager* spawner = nullptr;

  // An empty scene called `scene` made the active one; call first.
  static void open_scene(const std::string& scene) {
    rb::SceneManager::register_scene(scene, [](rb::Scene&) {});
    rb::SceneManager::load_now(scene);
  }
  // The match controller's object, "GameManager", with the real spawner.
  void build_match(bool single_player = false, float interval = 3) {
    rb::BuildScope scope;
    auto& o = rb::GameObject::create("GameManager");
    match = &o.add_component<TestMatch>();
    match->AI = match->hard = single_player;
    spawner = &o.add_component<bonus_manager>();
    spawner->bns_prefab = content::templates::bonus_pickup();
    spawner->prefab = content::templates::bonus_models();
    spawner->max_time = interval;
  }
  // An arena's bonus points: children of one object carrying bonus_spawn.
  static bonus_spawn& build_points(const std::vector<rb::Vec3>& at) {
    rb::BuildScope scope;
    auto& root = rb::GameObject::create("BonusSpawns");
    for (const rb::Vec3& p : at) rb::GameObject::create("BonusPoint", &root.transform()).transform().set_position(p);
    return root.add_component<bonus_spawn>();
  }
  // A real pickup of `kind` (or a speed bonus) lying at `at`, dressed as the
  // spawner dresses it.
  static rb::GameObject& drop(Weapon kind, bool speed, rb::Vec3 at) {
    rb::GameObject& p = content::templates::bonus_pickup().instantiate(at, rb::quat_identity());
    auto* b = p.get_component<bonus>();
    b->type = kind;
    b->speed_bonus = speed;
    const bonus_manager::prefabs& m = content::templates::bonus_models();
    const rb::Template& model = speed ? m.speed : m.models[kind];
    if (model.valid()) model.instantiate().transform().set_parent(&p.transform(), false);
    return p;
  }
  // The bonus display with one icon object per kind for both players.
  static bonus_canvas& build_display();
  static bool shown(const rb::Ref<rb::GameObject>& o) { return o && o->active_in_hierarchy(); }
  // Which of a player's icons are shown, by name ("normal", "laser", ...).
  static std::vector<std::string> icons_shown(const bonus_canvas::player1& p);
};

}  // namespace rbtest
