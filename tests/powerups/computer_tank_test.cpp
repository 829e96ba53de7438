// Single player: laser and guided bonuses lure the computer's tank, any
// taken weapon bonus sends it back to the player, and ice stops its brain
// and agent until the thaw.
#include "common/TankBrain.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "powerups/PowerUpFixture.h"
#include "powerups/ice_mass.h"

namespace rbtest {
namespace {

using rb::Vec3;

class ComputerTankTest : public PowerUpTest {
 protected:
  rb::GameObject* player = nullptr;
  rb::GameObject* computer = nullptr;
  TankBrain* brain = nullptr;
  rb::NavMeshAgent* agent = nullptr;

  // Call this first in each test, because the pointers above are null until it runs. The stopping
  // distance starts at 3, which is neither the 0 nor the 5 the tests look for, so either reading
  // proves that something wrote it.
  void single_player() {
    open_scene("1Player");
    build_match(true);
    build_world();
    player = &spawn(1, Vec3(-8, 0, 0), 0);
    computer = &spawn(2, Vec3(8, 0, 0), 0);
    brain = &computer->add_component<TankBrain>();
    agent = &computer->add_component<rb::NavMeshAgent>();
    agent->set_stopping_distance(3);
    step();
  }
  // Gives null for an empty list, so a missing waypoint shows up as a failed comparison.
  rb::Transform* first_point() const {
    return brain->wayPointList->empty() ? nullptr : (*brain->wayPointList)[0].get();
  }
};

TEST_F(ComputerTankTest, LaserAndGuidedBonusesLureItAndOtherKindsSendItToThePlayer) {
  single_player();
  int lures = 0, back = 0;
  for (int i = 0; i < 60; ++i) {
    spawner->random_bonus();
    // Nothing steps inside the loop, so the pickups pile up under the parent and the newest is its
    // last child.
    rb::Transform& made = spawner->parent->child(spawner->parent->child_count() - 1);
    const Weapon kind = made.game_object().get_component<bonus>()->type;
    if (kind == Weapon::Laser || kind == Weapon::Guided) {
      ++lures;
      EXPECT_EQ(first_point(), &made);
      EXPECT_FLOAT_EQ(agent->stopping_distance(), 0);
    } else {
      ++back;
      EXPECT_EQ(first_point(), &player->transform());
      EXPECT_FLOAT_EQ(agent->stopping_distance(), 5);
    }
  }
  // The kinds are drawn at random; without these two counts, a run that never drew one sort would
  // pass untested.
  EXPECT_GT(lures, 0);
  EXPECT_GT(back, 0);
}

TEST_F(ComputerTankTest, TakingAWeaponBonusSendsItBackToThePlayer) {
  single_player();
  // drop() bypasses the spawner, so the lured state (pickup as waypoint, distance 0) is set up by
  // hand. The pickup lies on the player's tank, not the computer's.
  rb::GameObject& p = drop(Weapon::Laser, false, Vec3(-8, 0, 0));
  (*brain->wayPointList).assign(1, &p.transform());
  agent->set_stopping_distance(0);
  step(2);  // the player's tank takes it
  EXPECT_EQ(shooting(*player).bullet_type, Weapon::Laser);
  EXPECT_EQ(first_point(), &player->transform());
  EXPECT_FLOAT_EQ(agent->stopping_distance(), 5);
}

TEST_F(ComputerTankTest, IceStopsItsBrainAndAgentUntilTheThaw) {
  single_player();
  ASSERT_TRUE(agent->enabled() && brain->enabled());
  rb::GameObject& block = content::templates::ice_block().instantiate(computer->transform().position(),
                                                                       computer->transform().rotation());
  // The block learns its tank before the first step, whose effect is checked right after.
  block.get_component<ice_mass>()->m_tank = computer;
  step();
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(brain->enabled());
  EXPECT_TRUE(computer->get_component<rb::Rigidbody>()->is_kinematic());
  // This bounds the thaw from above only: it must come within one step plus 2.85 s.
  step_seconds(2.85);
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(brain->enabled());
  EXPECT_FALSE(computer->get_component<rb::Rigidbody>()->is_kinematic());
}

}  // namespace
}  // namespace rbtest
