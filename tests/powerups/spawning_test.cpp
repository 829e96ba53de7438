// The bonus spawner: the chance of each kind by match scene, the choice of
// spawn point, and the spawn timer standing still while a round ends.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "powerups/PowerUpFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

// What one spawn turned out to be: its kind's name, "Speed" for a speed
// bonus, and the model it carries.
std::map<std::string, int> draw_many(bonus_manager& spawner, int n, std::map<std::string, std::string>& models) {
  std::map<std::string, int> counts;
  for (int i = 0; i < n; ++i) {
    spawner.random_bonus();
    rb::Transform& parent = *spawner.parent;
    rb::GameObject& made = parent.child(parent.child_count() - 1).game_object();
    const bonus& b = *made.get_component<bonus>();
    const std::string kind = b.kind_name();
    ++counts[kind];
    // The pickup's own rim, then the kind's model.
    EXPECT_EQ(made.transform().child_count(), 2u);
    if (made.transform().child_count() == 2) models[kind] = made.transform().child(1).game_object().name();
    rb::destroy(made);
    if (i % 500 == 0) rb::Engine::run_frame(1.0 / 60);  // let the destroyed ones go
  }
  return counts;
}

struct ChanceCase {
  const char* scene;
  std::map<std::string, double> expected;
};

TEST_F(PowerUpTest, EachKindComesWithItsChanceAndOnlyTheDuelHasDrunkAndSpeedBonuses) {
  const ChanceCase cases[] = {
      {"2Player",
       {{"Shrapnel", 1 / 6.0}, {"Guided", 1 / 12.0}, {"Laser", 1 / 6.0}, {"Big", 1 / 12.0}, {"Ice", 1 / 6.0},
        {"Drunk", 1 / 6.0}, {"Speed", 1 / 6.0}}},
      {"1Player", {{"Shrapnel", 0.2}, {"Guided", 0.2}, {"Laser", 0.2}, {"Big", 0.2}, {"Ice", 0.2}}},
  };
  const int n = 6000;
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.scene);
    rb::Engine::reset();
    rb::Random::seed(11);
    open_scene(c.scene);
    build_match(std::string(c.scene) == "1Player");
    step();
    std::map<std::string, std::string> models;
    const auto counts = draw_many(*spawner, n, models);
    for (const auto& [kind, count] : counts) EXPECT_TRUE(c.expected.count(kind)) << kind << " appeared";
    for (const auto& [kind, p] : c.expected) {
      const double got = counts.count(kind) ? counts.at(kind) / double(n) : 0;
      // Four standard errors of a proportion.
      EXPECT_NEAR(got, p, 4 * std::sqrt(p * (1 - p) / n)) << kind;
    }
    // Each carries its own model; a speed bonus carries the speed model only.
    const std::map<std::string, std::string> model_of = {
        {"Shrapnel", "BonusShrapnel(Clone)"}, {"Guided", "BonusGuided(Clone)"}, {"Laser", "BonusLaser(Clone)"},
        {"Big", "BonusBig(Clone)"},           {"Ice", "BonusIce(Clone)"},       {"Drunk", "BonusDrunk(Clone)"},
        {"Speed", "BonusSpeed(Clone)"}};
    for (const auto& [kind, model] : models) EXPECT_EQ(model, model_of.at(kind)) << kind;
  }
}

TEST_F(PowerUpTest, PointsAreNotReusedUntilAllButOneHaveBeen) {
  for (int n : {1, 2, 4}) {
    SCOPED_TRACE(n);
    rb::Engine::reset();
    std::vector<Vec3> at;
    for (int i = 0; i < n; ++i) at.push_back(Vec3(4.0f * i, 0, 0));
    bonus_spawn& points = build_points(at);
    step();
    ASSERT_EQ(points.positions.size(), static_cast<size_t>(n));
    std::set<int> seen;
    for (int round = 0; round < 50; ++round) {
      // One cycle: n - 1 distinct points (one for a single point), then the
      // record starts again.
      std::set<int> cycle;
      const int cycle_length = std::max(1, n - 1);
      for (int k = 0; k < cycle_length; ++k) {
        const int i = points.choose_point();
        ASSERT_GE(i, 0);
        ASSERT_LT(i, n);
        EXPECT_TRUE(cycle.insert(i).second) << "point " << i << " reused within a cycle";
        seen.insert(i);
        EXPECT_LE(static_cast<int>(points.spawned_count.size()), cycle_length);
      }
      EXPECT_EQ(static_cast<int>(points.spawned_count.size()), cycle_length);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n);  // every point gets used
  }
  // No points at all: nothing to choose, and no endless draw.
  rb::Engine::reset();
  EXPECT_EQ(build_points({}).choose_point(), -1);
}

TEST_F(PowerUpTest, TimerRunsOnlyWhileTheRoundIsNotEnding) {
  open_scene("2Player");
  build_match(false, 3);
  build_points({Vec3(-8, 0, 0), Vec3(8, 0, 0)});
  step();
  EXPECT_NEAR(spawner->random_time, 3, 0.02f);
  step_seconds(1);
  const float left = spawner->random_time;
  EXPECT_NEAR(left, 2, 0.05f);
  match->ending = true;
  step_seconds(2.5);
  EXPECT_FLOAT_EQ(spawner->random_time, left);  // frozen, not reset
  EXPECT_TRUE(events("bonus_spawned").empty());
  match->ending = false;
  step_seconds(1.9);
  EXPECT_TRUE(events("bonus_spawned").empty());
  step_seconds(0.2);
  ASSERT_EQ(events("bonus_spawned").size(), 1u);
  step_seconds(3.05);
  EXPECT_EQ(events("bonus_spawned").size(), 2u);
  // The pickups lie on the points, under "Bonus Parent".
  EXPECT_EQ(spawner->parent->game_object().name(), "Bonus Parent");
  for (rb::Transform* c : spawner->parent->children()) EXPECT_NEAR(std::fabs(c->position().x), 8, 1e-4f);
}

TEST_F(PowerUpTest, ASinglePointGetsOneBonusUntilTheRecordIsCleared) {
  open_scene("2Player");
  build_match(false, 3);
  build_points({Vec3(5, 0, 5)});
  step_seconds(3.1);
  ASSERT_EQ(events("bonus_spawned").size(), 1u);
  EXPECT_EQ(events("bonus_spawned")[0]["point"], 0);
  step_seconds(9);
  EXPECT_EQ(events("bonus_spawned").size(), 1u);
  // As the round end does.
  bonus_spawn::spawn->spawned_count.clear();
  step_seconds(3.1);
  EXPECT_EQ(events("bonus_spawned").size(), 2u);
}

}  // namespace
}  // namespace rbtest
