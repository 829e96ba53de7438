/*
 * Checks how an arena's spawn points are split by z into the two players' lists, handed to the
 * match and used to bring tanks back. The match takes over the new lists by the time the arena's
 * build scope closes, while the tanks are checked after a further step. All but the last test
 * build the match first and add a bare arena by hand; the last goes through the real scene loader.
 */
#include <gtest/gtest.h>

#include "arena/ArenaFixture.h"
#include "match/MatchFixture.h"
#include "platform/core/Log.h"
#include "waves/random_spawn.h"

using namespace rbtest;

namespace {

// Three spawn points: player 1 at z = -2 and exactly 0, player 2 at z = 4.
random_spawn& make_points(const char* name, float x = 0) {
  // The points are created and placed before the component is added to their parent, so it finds
  // them complete whenever it reads them.
  auto& parent = rb::GameObject::create(name);
  for (float z : {-2.0f, 0.0f, 4.0f}) {
    auto& p = rb::GameObject::create("SpawnPoint", &parent.transform());
    p.transform().set_position(rb::Vec3(x, 0, z));
    // Player 2's point faces the other way; a later test reads this 180 back from the tank placed
    // there.
    p.transform().set_euler_angles(rb::Vec3(0, z > 0 ? 180.0f : 0.0f, 0));
  }
  return parent.add_component<random_spawn>();
}

class RandomSpawnTest : public MatchTest {};

}  // namespace

TEST_F(RandomSpawnTest, PointsSplitBySideAndReplaceTheMatchLists) {
  build();
  random_spawn* first;
  {
    rb::BuildScope scope;
    first = &make_points("Arena1");
  }
  EXPECT_EQ(random_spawn::rnd.get(), first);
  ASSERT_EQ(first->p1_spawn_position.size(), 2u);  // z = 0 counts for player 1
  ASSERT_EQ(first->p2_spawn_position.size(), 1u);
  EXPECT_EQ(gm->p1_spawn_position, first->p1_spawn_position);
  EXPECT_EQ(gm->p2_spawn_position, first->p2_spawn_position);

  random_spawn* second;
  {
    rb::BuildScope scope;
    second = &make_points("Arena2", 6);
  }
  // The first arena's lists are emptied as the match moves to the second's.
  EXPECT_TRUE(first->p1_spawn_position.empty());
  EXPECT_TRUE(first->p2_spawn_position.empty());
  EXPECT_EQ(gm->p1_spawn_position, second->p1_spawn_position);
  // Two empty lists would also compare equal, so the size shows that the match received real
  // points.
  EXPECT_EQ(gm->p1_spawn_position.size(), 2u);
}

TEST_F(RandomSpawnTest, FirstArenaLeavesTheTanksAlone) {
  build();
  // Nothing clears gm->startt or switches a tank off here, the two things the next test does to
  // stand for a finished round.
  const rb::Vec3 before = tank(0).transform().position();
  {
    rb::BuildScope scope;
    make_points("Arena", 6);
  }
  step();
  EXPECT_EQ(tank(0).transform().position(), before);
}

TEST_F(RandomSpawnTest, LaterArenaBringsEveryTankBackOnItsSide) {
  build();
  gm->startt = false;  // a round has ended
  tank(0).set_active(false);
  tank(1).set_active(false);
  {
    rb::BuildScope scope;
    make_points("Arena", 6);
  }
  step();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(tank(i).active_self());
    const rb::Vec3 p = tank(i).transform().position();
    EXPECT_FLOAT_EQ(p.x, 6);
    // Player 1 may land on either of two points, z = -2 or 0, so only the side is checked. Player
    // 2 has just the one at 4.
    if (i == 0) EXPECT_LE(p.z, 0);
    else EXPECT_FLOAT_EQ(p.z, 4);
  }
  EXPECT_NEAR(tank(1).transform().euler_angles().y, 180, 1e-3);
}

TEST_F(RandomSpawnTest, ASideWithoutPointsDoesNotKeepTheOtherTanksOut) {
  build();
  gm->startt = false;
  tank(0).set_active(false);
  tank(1).set_active(false);
  // Capture starts before the arena exists, so the message is caught whether it is written as the
  // scope closes or during the step.
  rb::log::capture(true);
  {
    rb::BuildScope scope;
    auto& parent = rb::GameObject::create("Arena");
    auto& p = rb::GameObject::create("SpawnPoint", &parent.transform());
    // The only point has a negative z, which leaves player 2's list empty.
    p.transform().set_position(rb::Vec3(6, 0, -3));
    parent.add_component<random_spawn>();
  }
  step();
  const std::string log = rb::log::captured();
  rb::log::capture(false);
  EXPECT_NE(log.find("no spawn point for player 2"), std::string::npos) << log;
  // Player 1 still has a point: back in the round there.
  EXPECT_TRUE(tank(0).active_self());
  EXPECT_EQ(tank(0).transform().position(), rb::Vec3(6, 0, -3));
  EXPECT_FALSE(tank(1).active_self());
}

TEST_F(RandomSpawnTest, ArenaExchangeReplacesTheTanksThroughTheSceneLoader) {
  // The arenas must be registered before the match scene loads, because its loader draws one of
  // these names.
  register_arenas();
  rb::SceneManager::register_scene("2Player", [](rb::Scene&) {
    rb::GameObject::create("SceneManager").add_component<scene_manager>();
  });
  rb::SceneManager::load_now("2Player");
  // The match controller joins the loader's scene; the loader starts the match.
  build(box_tank(), false);
  ASSERT_TRUE(tank(0).active_self());
  step(2);
  ASSERT_TRUE(random_spawn::rnd);
  EXPECT_TRUE(rb::SceneManager::get_scene(scene_manager::manager->load_scene_name));
  gm->startt = false;
  tank(1).set_active(false);  // destroyed in the round
  scene_manager::manager->clear_scene();
  scene_manager::manager->get_scene();
  step(2);
  EXPECT_TRUE(tank(1).active_self());
  // Read again after the exchange, since rnd now belongs to the new arena and the earlier points
  // went with the old one.
  const auto& p2 = random_spawn::rnd->p2_spawn_position;
  bool on_point = false;
  // Which point is drawn does not matter, so a match with one of them is enough; empty entries are
  // skipped.
  for (auto& t : p2) on_point = on_point || (t && glm::distance(t->position(), tank(1).transform().position()) < 1e-3f);
  EXPECT_TRUE(on_point);
}
