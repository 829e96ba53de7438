/*
 * Builds the arena that tank tests play in and gives them ways to look at the result. build_world
 * comes first, as it makes the controls and the shot container; spawn then adds tanks and
 * registers them with GameManager. The static GameManager pointers refer to objects of the current
 * test's world, so each test has to build its own. The query helpers leave out objects already
 * marked for destruction.
 */
#include "tank/TankFixture.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiBuild.h"

namespace rbtest {

void TankTest::build_world() {
  rb::BuildScope scope;
  // The ground's top lies just below the tanks so that driving never scrapes it.
  auto& ground = rb::GameObject::create("Ground");
  // The box is 1 high and centred at -0.51, so its top is at -0.01.
  ground.add_component<rb::BoxCollider>(rb::Vec3(400, 1, 400), rb::Vec3(0, -0.51f, 0));

  auto& hud = rb::ui::make_canvas("Controls");
  auto& mc = hud.add_component<mobile_controller>();
  for (int i = 0; i < 2; ++i) {
    // Anchors mirror the players: the joysticks sit at 0.2 and 0.8 of the width, the fire buttons
    // at 0.1 and 0.9.
    auto& pad = rb::ui::make_rect(hud.transform(), "Joystick" + std::to_string(i + 1), {0.2f + 0.6f * i, 0.2f},
                                  {0, 0}, {200, 200});
    joy[i] = &pad.add_component<Joystick>();
    rb::Button& button = rb::ui::make_button(hud.transform(), "Fire" + std::to_string(i + 1),
                                             {0.1f + 0.8f * i, 0.2f}, {0, 0}, {120, 120});
    fire[i] = &button.game_object().add_component<press_controller>();
    (i == 0 ? mc.p1 : mc.p2) = mobile_controller::control1{joy[i], &button};
  }
  // shots() reads this container, so it sees only shells that are parented through bullet_parent.
  bullets = &rb::GameObject::create("Bullet Parent");
  Complete::GameManager::bullet_parent = &bullets->transform();
}

rb::GameObject& TankTest::add_block(rb::Vec3 centre, rb::Vec3 size, int layer) {
  rb::BuildScope scope;
  auto& o = rb::GameObject::create(std::string(rb::Layers::name(layer)));
  o.transform().set_position(centre);
  o.add_component<rb::BoxCollider>(size);
  o.set_layer(layer);
  return o;
}

rb::GameObject& TankTest::spawn(int player, rb::Vec3 at, float yaw) {
  // The player number is set straight after the copy, before the test steps a frame. Any `player`
  // other than 1 is registered as p2.
  rb::GameObject& t = content::templates::tank().instantiate(at, rb::euler(0, yaw, 0));
  movement(t).m_PlayerNumber = player;
  shooting(t).m_PlayerNumber = player;
  (player == 1 ? Complete::GameManager::p1 : Complete::GameManager::p2) = &shooting(t);
  return t;
}

std::vector<rb::GameObject*> TankTest::shots() const {
  std::vector<rb::GameObject*> out;
  // Before build_world there is no container, which reads as no shots.
  if (!bullets) return out;
  for (rb::Transform* c : bullets->transform().children())
    if (!c->game_object().destroy_requested()) out.push_back(&c->game_object());
  return out;
}

// The name must match in full, so copies of a template need their suffix, as in
// "WreckMark(Clone)".
int TankTest::count_named(const std::string& name) {
  int n = 0;
  rb::Engine::for_each_object([&](rb::GameObject& o) {
    if (o.name() == name && o.active_in_hierarchy() && !o.destroy_requested()) ++n;
  });
  return n;
}

std::vector<nlohmann::json> TankTest::events(const std::string& event) {
  std::vector<nlohmann::json> out;
  // A line without an "event" field reads as "" and so matches no real event name.
  for (auto& e : rb::EventLog::captured())
    if (e.value("event", "") == event) out.push_back(e);
  return out;
}

float TankTest::heading_gap(float a, float b) {
  // Headings wrap at 360: 350 and 10 differ by 340, which is more than 180, so the gap is 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace rbtest
