// The computer tank's building blocks against real tanks: what its sight
// counts as a player, when it fires, how it searches, patrols and notices a
// target gone.
#include <cmath>
#include <string>

#include "ai/ActiveStateDecision.h"
#include "ai/AttackAction.h"
#include "ai/ChaseAction.h"
#include "ai/EnemyStats.h"
#include "ai/LookDecision.h"
#include "ai/PatrolAction.h"
#include "ai/ScanDecision.h"
#include "ai/StateController.h"
#include "match/GameManager.h"
#include "platform/core/Layers.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;
using Kind = Complete::TankShooting::bullet_types;

// Calls the computer tank's actions and decisions directly, one frame at a time, instead of
// running its state machine. ComputerPieces builds a small world with an armed tank and a brain
// that reads the fixture's stats; tests place targets along +z and judge by the chase target, the
// attack clock and the "shot" events. Patrol needs no guns: it bakes a navigation mesh over flat
// ground and checks where the agent drives. Frames are a sixtieth of a second, so frame counts in
// the loops stand for seconds.
class ComputerPieces : public TankTest {
 protected:
  EnemyStats stats;
  rb::GameObject* me = nullptr;
  StateController* brain = nullptr;

  // A match of the given mode (only its flags), the ground, and a computer
  // tank at the origin looking along +z.
  void world(bool hard = true) {
    {
      rb::BuildScope scope;
      auto& o = rb::GameObject::create("GameManager");
      auto& gm = o.add_component<Complete::GameManager>();
      gm.AI = hard;
      gm.set_enabled(false);
    }
    build_world();
    me = &spawn(2, Vec3(0), 0);
    me->set_name("AITankChaser(Clone)");
    rb::GameObject& eyes = rb::GameObject::create("Eyes", &me->transform());
    eyes.transform().set_local_position(Vec3(0, 0.8f, 1.4f));
    brain = &me->add_component<StateController>();
    brain->eyes = &eyes.transform();
    // The brain gets the address of the fixture's stats, so a test can still change ranges and
    // rates after world() and the next call sees them.
    brain->enemyStats = &stats;
    step();
  }
  int shots_by(int player) {
    int n = 0;
    // An event without a player field reads as 0 and so counts for no real tank.
    for (auto& e : events("shot")) n += e.value("player", 0) == player;
    return n;
  }
};

TEST_F(ComputerPieces, WhatTheSightCountsAsAPlayer) {
  struct Case {
    const char* what;
    const char* name;
    const char* tag;
    float distance;
    bool wall_between;
    bool seen;
  } cases[] = {
      {"a player's tank ahead", "CompleteTank(Clone)", "Player", 20, false, true},
      {"an untagged tank", "CompleteTank(Clone)", "Untagged", 20, false, false},
      {"another computer tank, though tagged", "AITankChaser(Clone)", "Player", 20, false, false},
      {"a player beyond the look range", "CompleteTank(Clone)", "Player", 70, false, false},
      {"a player behind a wall", "CompleteTank(Clone)", "Player", 20, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rb::Engine::reset();
    rb::Store::open_in_memory();
    world();
    rb::GameObject& other = spawn(1, Vec3(0, 0, c.distance), 180);
    other.set_name(c.name);
    other.set_tag(c.tag);
    if (c.wall_between) add_block(Vec3(0, 1, c.distance / 2), Vec3(6, 2, 1), rb::Layers::kWall);
    rb::GameObject& before = rb::GameObject::create("Earlier");
    brain->chaseTarget = &before.transform();
    // Far more than the single attack call below can use up, so the clock cannot run out and fire;
    // it only shows whether it was started.
    stats.attackRate = 5;
    stats.attackRange = stats.lookRange;  // both sights reach as far
    step();

    EXPECT_EQ(LookDecision::Look(*brain), c.seen);
    EXPECT_EQ(brain->chaseTarget.get(), c.seen ? &other.transform() : &before.transform());
    AttackAction::Attack(*brain);
    EXPECT_EQ(brain->stateTimeElapsed > 0, c.seen) << "the attack clock runs only with a player in sight";
  }
}

TEST_F(ComputerPieces, TheChaseTargetIsTheBodyOfTheTaggedCollider) {
  world();
  // A body whose collider sits on a tagged child: the child is what is hit,
  // the body's object is what is chased.
  rb::GameObject& body = rb::GameObject::create("Carrier");
  body.transform().set_position(Vec3(0, 0, 15));
  auto& rigid = body.add_component<rb::Rigidbody>();
  // Without gravity and kinematic, the body stays at z = 15 in front of the eyes.
  rigid.set_use_gravity(false);
  rigid.set_is_kinematic(true);
  rb::GameObject& hull = rb::GameObject::create("Hull", &body.transform());
  hull.set_tag("Player");
  hull.add_component<rb::BoxCollider>(Vec3(2, 2, 2), Vec3(0, 1, 0));
  step();
  ASSERT_TRUE(LookDecision::Look(*brain));
  EXPECT_EQ(brain->chaseTarget.get(), &body.transform());
}

TEST_F(ComputerPieces, AGuidedGunFiresAtEveryLookAndALaserOnlyAtAPlayerSeen) {
  world();
  shooting(*me).bullet_type = Kind::Guided;
  // Look() can fire as well as answer: it reports no player here, yet the guided shot has gone.
  EXPECT_FALSE(LookDecision::Look(*brain));
  EXPECT_EQ(shots_by(2), 1) << "the missile goes whatever is in sight";

  step_seconds(1.2);  // the missile's cooldown
  shooting(*me).bullet_type = Kind::Laser;
  EXPECT_FALSE(LookDecision::Look(*brain));
  EXPECT_EQ(shots_by(2), 1) << "no laser at nothing";
  spawn(1, Vec3(0, 0, 12), 180);
  step();
  EXPECT_TRUE(LookDecision::Look(*brain));
  ASSERT_EQ(shots_by(2), 2);
  EXPECT_EQ(events("shot").back().value("weapon", ""), "Laser");
}

TEST_F(ComputerPieces, HardDifficultyFiresOnlyAtTheHumanButTheClockStillRuns) {
  world(true);
  stats.attackRange = 160;
  stats.attackRate = 0.5f;
  // Well inside the attack range of 160, so only its player number keeps the computer from firing.
  rb::GameObject& rival = spawn(2, Vec3(0, 0, 25), 180);  // a second player number, not the human
  step();
  // 60 frames make a second, twice the 0.5 s rate. The clock runs past the rate and is not set
  // back, because no shot was fired.
  for (int i = 0; i < 60; ++i) {
    AttackAction::Attack(*brain);
    step();
  }
  EXPECT_EQ(shots_by(2), 0);
  EXPECT_GT(brain->stateTimeElapsed, 0.5f);

  // The human takes the rival's exact place, so the player number is the only thing that differs
  // for the next attack.
  rival.set_active(false);
  spawn(1, Vec3(0, 0, 25), 180);
  step();
  AttackAction::Attack(*brain);
  EXPECT_EQ(shots_by(2), 1) << "the clock had already run out: the first frame with the human fires";
}

TEST_F(ComputerPieces, TheAttackWaitsItsRateAndABombTankNeverFires) {
  world(false);  // the duel's difficulty: any player number is fair game
  stats.attackRange = 40;
  stats.attackRate = 1;
  spawn(2, Vec3(0, 0, 25), 180);
  step();
  int frames = 0;
  // The limit of 120 frames, twice the expected wait, ends the loop if no shot ever comes.
  while (shots_by(2) == 0 && frames < 120) {
    AttackAction::Attack(*brain);
    step();
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1) << "a second of frames with the player in sight";

  step_seconds(1);
  brain->bomb_tank = true;
  // About as many calls as the first shot needed, with the target still in sight; the count stays
  // at 1 because of bomb_tank.
  for (int i = 0; i < 60; ++i) {
    AttackAction::Attack(*brain);
    step();
  }
  EXPECT_EQ(shots_by(2), 1);
}

TEST_F(ComputerPieces, AScanTurnsOnTheSpotUntilTheSearchHasRunItsTime) {
  world();
  stats.searchDuration = 1;
  stats.searchingTurnSpeed = 90;
  const float start = yaw(*me);
  int frames = 0;
  bool done = false;
  while (!done && frames < 200) {
    done = ScanDecision::Scan(*brain);
    step();
    ++frames;
  }
  // A search of 1 s is 60 frames, and at 90 degrees a second it turns 90 degrees. One frame turns
  // 1.5 degrees, so the slack of 3 is two frames' worth.
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_NEAR(heading_gap(yaw(*me), start), 90, 3);
}

TEST_F(ComputerPieces, TheTargetCountsAsGoneTheMomentItIsSwitchedOff) {
  world();
  rb::GameObject& player = spawn(1, Vec3(0, 0, 10), 180);
  step();
  ASSERT_TRUE(LookDecision::Look(*brain));
  ActiveStateDecision target_active;
  EXPECT_TRUE(target_active.Decide(*brain));
  player.set_active(false);
  // No frame is run after the switch-off, so the decision has to read the target's state as it is
  // now.
  EXPECT_FALSE(target_active.Decide(*brain));
}

class Patrol : public EngineTest {
 protected:
  StateController* brain = nullptr;
  rb::NavMeshAgent* agent = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    auto& ground = rb::GameObject::create("Ground");
    ground.transform().set_position(Vec3(0, -0.5f, 0));
    // One unit thick and centred at y = -0.5, the ground has its top at y = 0, where the way
    // points lie. It must exist before the bake, and the bake comes before the agent.
    ground.add_component<rb::BoxCollider>(Vec3(40, 1, 40));
    ASSERT_TRUE(rb::NavMesh::bake());
    rb::BuildScope scope;
    auto& tank = rb::GameObject::create("AITankChaser(Clone)");
    agent = &tank.add_component<rb::NavMeshAgent>();
    agent->set_speed(8);
    agent->set_stopping_distance(0.5f);
    brain = &tank.add_component<StateController>();
  }
  // Adds a way point to the brain's list in visiting order and hands back its transform, so a test
  // can move the point later.
  rb::Transform& point(Vec3 at) {
    auto& o = rb::GameObject::create("Point");
    o.transform().set_position(at);
    brain->wayPointList->emplace_back(&o.transform());
    return o.transform();
  }
};

TEST_F(Patrol, VisitsThePointsInOrderAndWraps) {
  point(Vec3(8, 0, 0));
  point(Vec3(8, 0, 8));
  point(Vec3(0, 0, 8));
  std::vector<int> visited{brain->nextWayPoint};
  // Reaching four points takes 8 + 8 + 8 + 11.3 = 35.3 units, about 4.4 s at speed 8; the cap of
  // 20 s only stops a tank that is stuck.
  for (int i = 0; i < 60 * 20 && visited.size() < 5; ++i) {
    PatrolAction::Patrol(*brain);
    step();
    // Records the index only when it changes, so the many frames spent driving to one point leave
    // a single entry.
    if (brain->nextWayPoint != visited.back()) visited.push_back(brain->nextWayPoint);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(Patrol, OnePointIsFollowedWhereverItGoes) {
  rb::Transform& target = point(Vec3(10, 0, 0));
  for (int i = 0; i < 60 * 3; ++i) {
    PatrolAction::Patrol(*brain);
    step();
  }
  EXPECT_EQ(brain->nextWayPoint, 0);
  // The agent stops up to 0.5 short of its goal, so the check allows a distance of 1.
  EXPECT_LT(glm::length(agent->transform().position() - target.position()), 1.0f);
  target.set_position(Vec3(-10, 0, 10));
  // From near (10, 0, 0) to (-10, 0, 10) is about 22.4 units, or 2.8 s at speed 8, so 4 s is
  // enough if the patrol follows the moved point.
  for (int i = 0; i < 60 * 4; ++i) {
    PatrolAction::Patrol(*brain);
    step();
  }
  EXPECT_EQ(brain->nextWayPoint, 0);
  EXPECT_LT(glm::length(agent->transform().position() - target.position()), 1.0f);
}

TEST_F(Patrol, AChaseFollowsItsTargetAndResumesAStoppedAgent) {
  auto& prey = rb::GameObject::create("Prey");
  prey.transform().set_position(Vec3(-8, 0, -8));
  brain->chaseTarget = &prey.transform();
  // Stopped on purpose: the chase has to set the agent going again as well as give it a goal.
  agent->stop();
  for (int i = 0; i < 60 * 3; ++i) {
    ChaseAction::Chase(*brain);
    step();
  }
  EXPECT_FALSE(agent->is_stopped());
  EXPECT_LT(glm::length(agent->transform().position() - prey.transform().position()), 1.0f);
}

}  // namespace
}  // namespace rbtest
