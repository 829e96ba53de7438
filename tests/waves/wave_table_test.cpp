// The computer tank each wave adds: its speed and kind by the waves cleared
// (normal, big or bomb), the draw at wave 1, and the electric bomb tank's
// doubled speed.
#include "ai/StateController.h"
#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "match/MatchFixture.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/store/Store.h"
#include "common/GameNames.h"
#include "tank/TankLamp.h"
#include "platform/ui/Slider.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"
#include "waves/round_controller.h"

namespace rbtest {
namespace {

using Kind = round_controller::Kind;

class WaveTableTest : public MatchTest {
 protected:
  round_controller* rc = nullptr;

  void build_waves() {
    single_player = true;
    build(content::templates::tank(), false);
    gm->m_Tanks[1]->tank_prefab = content::templates::computer_tank();
    {
      rb::BuildScope scope;
      rc = &rb::GameObject::create("RoundController").add_component<round_controller>();
      rc->m_tank = gm->m_Tanks[1];
      rc->big_color = rb::Color(0.8f, 0.8f, 0.6f, 1);
      rc->soldier_texture = content::templates::soldier_texture();
      rc->big_ball = content::templates::heavy_shell();
      rc->big_armor = content::sounds::get(content::sounds::kHitArmoured);
    }
    step();
    gm->start_spawn();
    step();
  }
  rb::GameObject& newest() { return *rc->m_tank->m_Instance; }
  static float template_speed() {
    rb::GameObject& probe = content::templates::computer_tank().instantiate();
    const float s = probe.get_component<rb::NavMeshAgent>()->speed();
    rb::destroy(probe);
    return s;
  }

  // What the newest record was made.
  Kind newest_kind() {
    const bool big = rc->m_tank->big_tank, bomb = rc->m_tank->electric;
    EXPECT_FALSE(big && bomb);
    return big ? Kind::Big : bomb ? Kind::Bomb : Kind::Normal;
  }
};

// Every wave cleared: the wave-1 tank comes from the scene, each later wave
// adds one made with level = waves cleared.
TEST_F(WaveTableTest, SpeedAndKindOfTheTankEachWaveAdds) {
  build_waves();
  const float bomb_speed = 2 * template_speed();
  const struct {
    int wave;
    float speed;
    Kind kind;
  } table[] = {{2, 9, Kind::Normal}, {3, 8, Kind::Normal}, {4, 8, Kind::Bomb},  {5, 7, Kind::Normal},
               {6, 7, Kind::Big},    {7, 6, Kind::Bomb},   {8, 6, Kind::Normal}, {9, 5, Kind::Normal},
               {10, 5, Kind::Bomb},  {11, 5, Kind::Big},   {16, 5, Kind::Big}};
  size_t row = 0;
  for (int wave = 2; wave <= 16 && row < std::size(table); ++wave) {
    rc->level = wave - 1;
    rc->tank_spawn();
    step();
    if (table[row].wave != wave) continue;
    const auto& r = table[row++];
    SCOPED_TRACE("wave " + std::to_string(wave));
    rb::GameObject& t = newest();
    EXPECT_EQ(t.name(), "AITankChaser(Clone)");
    EXPECT_FLOAT_EQ(rc->speed, r.speed);
    EXPECT_EQ(rc->m_tank->m_PlayerNumber, 2);
    ASSERT_EQ(newest_kind(), r.kind);
    auto* agent = t.get_component<rb::NavMeshAgent>();
    auto* health = t.get_component<Complete::TankHealth>();
    auto* gun = t.get_component<Complete::TankShooting>();
    auto* brain = t.get_component<StateController>();
    switch (r.kind) {
      case Kind::Big:
        EXPECT_FLOAT_EQ(agent->speed(), r.speed);
        EXPECT_FLOAT_EQ(agent->angular_speed(), 300);
        EXPECT_FLOAT_EQ(t.transform().local_scale().x, 1.5f);
        EXPECT_FLOAT_EQ(health->m_StartingHealth, 4);
        EXPECT_FLOAT_EQ(health->m_CurrentHealth, 4);
        EXPECT_FLOAT_EQ(health->m_Slider->max_value, 4);
        EXPECT_TRUE(health->m_Slider->game_object().active_self()) << "a big tank shows its bar";
        EXPECT_TRUE(health->big_tank);
        EXPECT_EQ(health->defence, rc->big_armor);
        EXPECT_EQ(gun->m_FireClip, gun->m_bigclip);
        EXPECT_FLOAT_EQ(gun->m_MaxChargeTime, 1.5f);
        EXPECT_EQ(gun->type.normal().name(), content::templates::heavy_shell().name());
        for (auto* mr : t.get_components_in_children<rb::MeshRenderer>()) {
          EXPECT_EQ(mr->material()->main_texture, rc->soldier_texture);
          EXPECT_EQ(mr->material()->color, rc->big_color);
        }
        break;
      case Kind::Bomb:
        EXPECT_FLOAT_EQ(agent->speed(), bomb_speed) << "the template's speed, doubled by the electric record";
        EXPECT_FLOAT_EQ(t.transform().local_scale().x, 0.75f);
        EXPECT_TRUE(brain->bomb_tank);
        EXPECT_TRUE(health->bomb_tank);
        EXPECT_EQ(brain->orginal_color, Complete::stored_player_color(2));
        EXPECT_TRUE(brain->electrick->active_self()) << "its sparks show";
        break;
      case Kind::Normal:
        EXPECT_FLOAT_EQ(agent->speed(), r.speed);
        EXPECT_FLOAT_EQ(t.transform().local_scale().x, 1.0f);
        EXPECT_FALSE(health->m_Slider->game_object().active_self());
        EXPECT_EQ(rc->m_tank->m_PlayerColor, Complete::stored_player_color(2));
        break;
    }
  }
  EXPECT_EQ(row, std::size(table));
}

// A first wave that nobody survives clears nothing: the next tank is made at
// level 0, a big one, and the speed drops because 0 is even.
TEST_F(WaveTableTest, ADrawnFirstWaveBringsABigTank) {
  build_waves();
  play_round();
  tank(0).set_active(false);
  tank(1).set_active(false);
  step();
  EXPECT_FALSE(gm->end_game) << "a wave nobody survives is a draw";
  EXPECT_EQ(rc->level, 0);
  step_seconds(gm->m_EndDelay + 0.1);
  EXPECT_TRUE(rc->m_tank->big_tank);
  EXPECT_FLOAT_EQ(rc->speed, 8);
}

// The electric tank doubles whatever speed its agent has at every re-placing;
// the round start then sets every listed tank's speed anew.
TEST_F(WaveTableTest, TheElectricTankDoublesItsSpeedAtEveryReset) {
  build_waves();
  rc->level = 3;
  rc->tank_spawn();
  step();
  auto* agent = newest().get_component<rb::NavMeshAgent>();
  const float first = agent->speed();
  rc->m_tank->Reset(gm->p2_spawn_position);
  EXPECT_FLOAT_EQ(agent->speed(), 2 * first);
  EXPECT_TRUE(newest().get_component<StateController>()->electrick->active_self());
}

// At night a big tank's lamp is already lit when the waves dress it: the
// camouflage goes on its body, and the pool and beam keep their soft glow.
TEST_F(WaveTableTest, ABigTankMadeAtNightKeepsItsLampGlow) {
  rb::Store::set_int(store_keys::kNightMode, 1);
  build_waves();
  rc->level = 5;
  rc->tank_spawn();
  step();
  ASSERT_TRUE(rc->m_tank->big_tank);
  auto* lamp = newest().get_component<TankLamp>();
  ASSERT_TRUE(lamp && lamp->pool && lamp->beam);
  rb::GameObject& plain = content::templates::computer_tank().instantiate();
  const rb::Texture* glow = plain.get_component<TankLamp>()->pool->material()->main_texture.get();
  rb::destroy(plain);
  ASSERT_TRUE(glow);
  for (rb::MeshRenderer* r : {lamp->pool.get(), lamp->beam.get()}) {
    EXPECT_TRUE(r->game_object().active_self()) << "lit at night";
    EXPECT_EQ(r->material()->main_texture.get(), glow) << r->game_object().name();
  }
  EXPECT_EQ(lamp->paint_from->material()->main_texture, rc->soldier_texture) << "the body wears the camouflage";
  rb::Store::set_int(store_keys::kNightMode, 0);
}

}  // namespace
}  // namespace rbtest
