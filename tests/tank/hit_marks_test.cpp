// What a hit and a kill leave on screen: a hit the tank survives flashes its
// body white for a moment (its paint kept), a kill leaves a burnt mark on
// the arena's ground that goes with the arena.
#include "arena/scence_type.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tank/BodyFlash.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

rb::Material& hull_material(rb::GameObject& tank) {
  rb::Transform* hull = tank.transform().find("Hull");
  EXPECT_NE(hull, nullptr);
  return *hull->game_object().get_component<rb::MeshRenderer>()->material();
}

TEST_F(TankTest, HitTheTankSurvivesFlashesItsBodyWhiteAndFadesBack) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  rb::Material& hull = hull_material(t);
  const rb::Color paint = hull.color;
  const rb::Color rest = hull.emission;
  ASSERT_LT(rest.r, 0.5f);

  health(t).TakeDamage(3);
  EXPECT_FLOAT_EQ(hull.emission.r, 1);
  EXPECT_FLOAT_EQ(hull.emission.g, 1);
  EXPECT_FLOAT_EQ(hull.emission.b, 1);
  EXPECT_EQ(hull.color, paint);
  ASSERT_EQ(events("hit_flash").size(), 1u);
  EXPECT_EQ(events("hit_flash")[0]["player"], 1);

  step(3);  // 0.05 s of 0.12: part-way back
  EXPECT_LT(hull.emission.r, 0.9f);
  EXPECT_GT(hull.emission.r, rest.r + 0.1f);
  step(6);
  EXPECT_EQ(hull.emission, rest);
  EXPECT_FALSE(t.get_component<BodyFlash>()->flashing());

  // Switched off mid-flash (a round end): the body is left as it was.
  step();
  health(t).TakeDamage(3);
  t.set_active(false);
  EXPECT_EQ(hull.emission, rest);
  EXPECT_EQ(hull.color, paint);
}

TEST_F(TankTest, KillLeavesAWreckMarkInTheArenaAndNoFlash) {
  build_world();
  auto& arena = rb::GameObject::create("Arena");
  auto& theme = rb::GameObject::create("Theme", &arena.transform());
  theme.add_component<scence_type>();
  rb::GameObject& t = spawn(2, Vec3(3, 0, -4), 90);
  step();
  health(t).TakeDamage(100);
  EXPECT_TRUE(events("hit_flash").empty());
  ASSERT_EQ(events("wreck_mark").size(), 1u);
  EXPECT_EQ(events("wreck_mark")[0]["player"], 2);

  step(120);  // it stays: two seconds later the mark is still there
  ASSERT_EQ(arena.transform().child_count(), 2u);
  rb::Transform& mark = arena.transform().child(1);
  EXPECT_EQ(mark.game_object().name(), "WreckMark(Clone)");
  EXPECT_NEAR(glm::length(mark.position() - Vec3(3, 0, -4)), 0, 1e-4f);
  EXPECT_EQ(count_named("WreckMark(Clone)"), 1);

  rb::destroy(arena);  // the next arena replaces this one
  step();
  EXPECT_EQ(count_named("WreckMark(Clone)"), 0);
}

}  // namespace
}  // namespace rbtest
