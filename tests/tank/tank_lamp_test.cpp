// A tank's night lamp: hidden by day; at night a pool in the tank's own
// colour (following a repaint) and a pale beam ahead, both on the ground.
#include "common/GameNames.h"
#include "common/PaintModel.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "tank/TankFixture.h"
#include "tank/TankLamp.h"

namespace rbtest {
namespace {

TEST_F(TankTest, TheNightLampShowsTheTanksColourAtNightOnly) {
  build_world();
  const rb::Color blue_paint(0x1E / 255.0f, 0x90 / 255.0f, 1.0f), red_paint(1.0f, 0x20 / 255.0f, 0x20 / 255.0f);
  rb::GameObject& blue = spawn(1, rb::Vec3(0, 0, -6), 0);
  rb::GameObject& red = spawn(2, rb::Vec3(0, 0, 6), 180);
  // As the tank records paint them at the start of a match.
  Complete::paint_model(blue, blue_paint);
  Complete::paint_model(red, red_paint);
  step(2);
  for (rb::GameObject* t : {&blue, &red}) {
    auto* lamp = t->get_component<TankLamp>();
    ASSERT_TRUE(lamp);
    EXPECT_FALSE(lamp->pool->game_object().active_in_hierarchy()) << "nothing by day";
    EXPECT_FALSE(lamp->beam->game_object().active_in_hierarchy());
  }

  EXPECT_TRUE(events("tank_lamp").empty());
  rb::Store::set_int(store_keys::kNightMode, 1);
  step();
  ASSERT_EQ(events("tank_lamp").size(), 2u);
  EXPECT_EQ(events("tank_lamp")[0]["on"], true);
  const struct {
    rb::GameObject* tank;
    rb::Color paint;
  } cases[] = {{&blue, blue_paint}, {&red, red_paint}};
  for (const auto& c : cases) {
    auto* lamp = c.tank->get_component<TankLamp>();
    ASSERT_TRUE(lamp->pool->game_object().active_in_hierarchy());
    ASSERT_TRUE(lamp->beam->game_object().active_in_hierarchy());
    const rb::Material& pool = lamp->pool->drawn_material();
    EXPECT_NEAR(pool.color.r, c.paint.r, 0.01f);
    EXPECT_NEAR(pool.color.g, c.paint.g, 0.01f);
    EXPECT_NEAR(pool.color.b, c.paint.b, 0.01f);
    EXPECT_FLOAT_EQ(pool.color.a, lamp->pool_strength);
    EXPECT_EQ(pool.blend, rb::BlendMode::Additive) << "a glow added to the ground, not a light";
    EXPECT_FALSE(lamp->pool->cast_shadows);
    // On the ground round the tank, and the beam ahead of the gun.
    const rb::Vec3 at = c.tank->transform().position();
    EXPECT_LT(lamp->pool->transform().position().y, 0.1f);
    EXPECT_NEAR(glm::length(lamp->pool->transform().position() - at), 0.03f, 0.01f);
    const rb::Vec3 ahead = lamp->beam->transform().position() - at;
    EXPECT_GT(glm::dot(ahead, c.tank->transform().forward()), 3.0f);
  }

  // A repaint (a blink, a flash) is followed the same frame.
  auto* lamp = blue.get_component<TankLamp>();
  lamp->paint_from->material()->color = rb::Color(1, 1, 1);
  step();
  EXPECT_FLOAT_EQ(lamp->pool->drawn_material().color.g, 1.0f);

  rb::Store::set_int(store_keys::kNightMode, 0);
  step();
  EXPECT_FALSE(lamp->pool->game_object().active_in_hierarchy()) << "gone again by day";
}

}  // namespace
}  // namespace rbtest
