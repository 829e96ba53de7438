// The scene's own stream of hearts: how often, and where in each mode.
#include "content/templates/HeartTemplate.h"
#include "match/GameManager.h"
#include "platform/core/Scene.h"
#include "powerups/bonus_spawn.h"
#include "tank/TankFixture.h"
#include "waves/heart_manager.h"

namespace rbtest {
namespace {

using rb::Vec3;

// Runs the heart spawner in a small hand-built scene and reads the results from the event log
// instead of searching for heart objects.
class HeartManagerTest : public TankTest {
 protected:
  heart_manager* hm = nullptr;
  const Vec3 points[3] = {Vec3(-8, 0, -20), Vec3(4, 0, 2), Vec3(10, 0, 24)};

  void build(bool single_player, float interval) {
    {
      rb::BuildScope scope;
      auto& gm = rb::GameObject::create("GameManager").add_component<Complete::GameManager>();
      gm.AI = single_player;
      // Switched off: the tests use this controller for its AI flag, not to play rounds.
      gm.set_enabled(false);
      auto& bonus = rb::GameObject::create("BonusPoints");
      for (const Vec3& p : points) {
        auto& c = rb::GameObject::create("BonusPoint", &bonus.transform());
        c.transform().set_position(p);
      }
      bonus.add_component<bonus_spawn>();
      hm = &rb::GameObject::create("Hearts").add_component<heart_manager>();
      hm->heart = content::templates::heart();
      hm->heart_second = interval;
    }
    build_world();
  }
  std::vector<Vec3> heart_spots() const {
    std::vector<Vec3> out;
    // Only x and z are read from the event; y is a filler 0, so comparisons must ignore it.
    for (auto& e : events("heart_spawned")) out.emplace_back(e["x"].get<float>(), 0, e["z"].get<float>());
    return out;
  }
};

TEST_F(HeartManagerTest, TheDuelGetsAHeartAtABonusPointEachInterval) {
  build(false, 2);
  // Stops between the fourth heart at 8 s and a fifth due at 10 s, so a frame of rounding cannot
  // change the count.
  step_seconds(9.0);
  const auto spots = heart_spots();
  EXPECT_EQ(spots.size(), 4u) << "at 2, 4, 6 and 8 s";
  for (const Vec3& s : spots) {
    bool at_point = false;
    for (const Vec3& p : points) at_point = at_point || (s.x == p.x && s.z == p.z);
    EXPECT_TRUE(at_point) << s.x << ", " << s.z;
  }
}

TEST_F(HeartManagerTest, SinglePlayerGetsItsHeartsNearThePlayer) {
  build(true, 1);
  rb::GameObject& me = spawn(1, Vec3(-6, 0, -24), 0);
  (void)me;
  step_seconds(5.5);
  const auto spots = heart_spots();
  EXPECT_EQ(spots.size(), 5u);
  for (const Vec3& s : spots) {
    // The box spans the origin and the player at (-6, -24). All three bonus points lie outside it,
    // so a heart placed the duel's way would fail here.
    EXPECT_TRUE(s.x <= 0 && s.x >= -6 && s.z <= 0 && s.z >= -24) << s.x << ", " << s.z;
  }
}

}  // namespace
}  // namespace rbtest
