// The computer tank's state machine: how a frame runs its state, weighs the
// transitions and keeps the state clock, and what SetupAI writes.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "ai/Action.h"
#include "ai/Decision.h"
#include "ai/EnemyStats.h"
#include "ai/State.h"
#include "ai/StateController.h"
#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

namespace rbtest {
namespace {

// Pieces that record what was asked of them.
struct Probe : Action {
  std::function<void(StateController&)> fn;
  // Mutable because Act is const: the count has to grow through the const interface that the
  // states run their actions by.
  mutable int runs = 0;
  void Act(StateController& c) const override {
    ++runs;
    // A probe left without a function only counts its runs.
    if (fn) fn(c);
  }
};
// Gives the same reply every time and counts the questions, so a test can tell a decision that
// said no from one that was never asked.
struct Answer : Decision {
  bool value = false;
  mutable int asked = 0;
  explicit Answer(bool v) : value(v) {}
  bool Decide(StateController&) const override {
    ++asked;
    return value;
  }
};

class StateMachine : public EngineTest {
 protected:
  EnemyStats stats;
  // make() names remain as the brain's remainState, so a transition that yields it leaves the
  // current state in place and its clock running.
  State remain{"Remain"}, a{"A"}, b{"B"}, c{"C"};
  StateController* brain = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    rb::EventLog::capture(true);
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }

  // The brain holds pointers to the fixture's states and stats, not copies. A test may therefore
  // edit a state after this call and the next frame sees it, and all tanks made here share one
  // stats object. A second call points brain at the newer tank, so tests with two tanks keep the
  // returned references.
  StateController& make(const State& first, bool active = true) {
    rb::BuildScope scope;
    auto& o = rb::GameObject::create("AITankChaser(Clone)");
    o.add_component<rb::NavMeshAgent>();
    brain = &o.add_component<StateController>();
    brain->currentState = &first;
    brain->remainState = &remain;
    brain->enemyStats = &stats;
    brain->aiActive = active;
    return *brain;
  }
  static int state_events() {
    int n = 0;
    // Each comparison adds 0 or 1; an event without a name counts as 0.
    for (auto& e : rb::EventLog::captured()) n += e.value("event", "") == "ai_state";
    return n;
  }
};

TEST_F(StateMachine, EveryDecisionIsAskedAndTheLastRealStateWins) {
  Answer yes(true), no(false), also_yes(true);
  // Each entry is a decision, the state for yes and the state for no. Here the three yield B,
  // remain and C in turn; remain does not undo B, but C replaces it.
  a.transitions = {{&yes, &b, &remain}, {&no, &remain, &remain}, {&also_yes, &c, &remain}};
  make(a);
  step();
  EXPECT_EQ(brain->currentState, &c);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(no.asked, 1) << "asked though an earlier transition already changed the state";
  EXPECT_EQ(also_yes.asked, 1);
}

TEST_F(StateMachine, TheStateTakenAtTheFrameStartRunsWholeEvenWhenReplaced) {
  Probe first_action, b_action;
  Answer yes(true), later(false);
  // A runs an action, switches to B in its first transition and is still
  // asked its second; B's own action waits for the next frame.
  a.actions = {&first_action};
  a.transitions = {{&yes, &b, &remain}, {&later, &remain, &remain}};
  b.actions = {&b_action};
  make(a);
  step();
  EXPECT_EQ(brain->currentState, &b);
  EXPECT_EQ(first_action.runs, 1);
  EXPECT_EQ(later.asked, 1);
  EXPECT_EQ(b_action.runs, 0);
  step();
  EXPECT_EQ(b_action.runs, 1);
}

TEST_F(StateMachine, RemainKeepsTheStateAndOnlyCountdownCallsAdvanceItsClock) {
  Probe counting;
  // Called for its side effect: each call adds the frame's time to the clock, so 30 frames give
  // 0.5 s, far below the 100 s asked about.
  counting.fn = [](StateController& c) { c.CheckIfCountDownElapsed(100); };
  Answer yes(true), no(false);
  a.actions = {&counting};
  // Remain is reached once through a yes and once through a no, so both branches are covered.
  a.transitions = {{&yes, &remain, &remain}, {&no, &remain, &remain}};
  make(a);
  step(30);
  EXPECT_EQ(brain->currentState, &a);
  EXPECT_NEAR(brain->stateTimeElapsed, 30.0 / 60, 1e-4);
  a.actions.clear();  // nobody asks the clock any more: it stands still
  step(30);
  EXPECT_NEAR(brain->stateTimeElapsed, 30.0 / 60, 1e-4);
  EXPECT_EQ(state_events(), 0);
}

TEST_F(StateMachine, GoingBackToTheRunningStateRestartsItsClockEveryFrame) {
  Probe counting;
  bool elapsed_seen = false;
  // The |= keeps a true from any single frame; a plain assignment would show only the last one.
  counting.fn = [&](StateController& c) { elapsed_seen |= c.CheckIfCountDownElapsed(0.05f); };
  Answer yes(true);
  a.actions = {&counting};
  // Naming A itself is not the same as naming remain: the action adds 1/60 s, about 0.017, then
  // this transition sets the clock back to 0. Without that, 20 frames would reach about 0.33 s.
  a.transitions = {{&yes, &a, &remain}};
  make(a);
  step(20);
  EXPECT_FLOAT_EQ(brain->stateTimeElapsed, 0);
  EXPECT_FALSE(elapsed_seen) << "a clock restarted every frame never reaches 0.05 s";
  EXPECT_EQ(state_events(), 0) << "a restart is not a change of state";
}

TEST_F(StateMachine, CountdownCallsAddUpAndZeroIsElapsedAtOnce) {
  make(a);
  step();
  EXPECT_TRUE(brain->CheckIfCountDownElapsed(0));
  // The check above also advanced the clock, so it goes back to 0 before the sum is measured.
  brain->stateTimeElapsed = 0;
  step();
  brain->CheckIfCountDownElapsed(1);
  brain->CheckIfCountDownElapsed(1);
  EXPECT_NEAR(brain->stateTimeElapsed, 2.0 / 60, 1e-5) << "two callers in one frame advance it twice";
}

TEST_F(StateMachine, EachChangeOfStateIsLoggedWithTheTankAndTheNewState) {
  Answer yes(true);
  a.transitions = {{&yes, &b, &remain}};
  b.transitions = {{&yes, &c, &remain}};
  make(a);
  // The frames go A to B, B to C, then nothing, as C has no transitions. The starting state A is
  // not logged.
  step(3);
  std::vector<std::string> states;
  for (auto& e : rb::EventLog::captured())
    if (e.value("event", "") == "ai_state") {
      EXPECT_EQ(e.value("tank", -1), brain->tank_id());
      states.push_back(e.value("state", ""));
    }
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(states, (std::vector<std::string>{"B", "C"}));
}

TEST_F(StateMachine, SwitchedOffItNeitherActsNorLevelsTheTank) {
  Probe probe;
  a.actions = {&probe};
  StateController& s = make(a, false);
  // Tilted on two axes, with a heading of 40 that levelling must leave alone.
  s.transform().set_euler_angles(rb::Vec3(10, 40, 5));
  step(5);
  EXPECT_EQ(probe.runs, 0);
  EXPECT_NEAR(s.transform().euler_angles().x, 10, 1e-3);
  s.aiActive = true;
  step();
  EXPECT_EQ(probe.runs, 1);
  const rb::Vec3 e = s.transform().euler_angles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-2) << "the heading stays";
}

class SetupAI : public StateMachine {
 protected:
  // Callers step once afterwards, before they use the manager or SetupAI: by then the static
  // manager is set and its hard flag follows single_player.
  void match(bool single_player) {
    rb::BuildScope scope;
    auto& o = rb::GameObject::create("GameManager");
    auto& gm = o.add_component<Complete::GameManager>();
    gm.AI = single_player;
    gm.set_enabled(false);  // only its difficulty is wanted
  }
};

TEST_F(SetupAI, HardDifficultyFiresAtOnceFromFarAway) {
  match(true);
  step();
  ASSERT_TRUE(Complete::GameManager::manager->hard);
  // Made switched off, so that aiActive being true below can only come from SetupAI.
  StateController& s = make(a, false);
  step();
  auto list = make_transform_list();
  s.SetupAI(true, list);
  EXPECT_FLOAT_EQ(stats.attackRate, 0);
  EXPECT_FLOAT_EQ(stats.attackRange, 160);
  EXPECT_TRUE(s.aiActive);
  EXPECT_TRUE(s.navMeshAgent->enabled());
  EXPECT_EQ(s.wayPointList, list) << "the caller's list itself, not a copy";
  EXPECT_TRUE(s.CheckIfCountDownElapsed(stats.attackRate)) << "elapsed on its first check";
}

TEST_F(SetupAI, NormalDifficultyShortensTheRangeAndKeepsTheRate) {
  match(false);
  step();
  // A rate set by hand, so that finding it again shows SetupAI left it alone in normal difficulty.
  stats.attackRate = 0.7f;
  StateController& s = make(a, true);
  step();
  s.SetupAI(false, make_transform_list());
  EXPECT_FLOAT_EQ(stats.attackRange, 40);
  EXPECT_FLOAT_EQ(stats.attackRate, 0.7f);
  EXPECT_FALSE(s.aiActive);
  EXPECT_FALSE(s.navMeshAgent->enabled()) << "the agent runs exactly while the brain does";
}

TEST_F(SetupAI, TheTuningIsSharedSoOneSetupServesEveryTank) {
  match(true);
  step();
  StateController& first = make(a, false);
  StateController& second = make(a, false);
  step();
  first.SetupAI(true, make_transform_list());
  EXPECT_EQ(second.enemyStats, first.enemyStats);
  // The second tank never had SetupAI called on it, yet reads the hard range through the shared
  // stats.
  EXPECT_FLOAT_EQ(second.enemyStats->attackRange, 160);
}

TEST_F(SetupAI, ABombTankDrivesIntoItsTarget) {
  StateController& s = make(a, false);
  // Starts away from 0, so the 0 below proves that SetupAI overwrote it for a bomb tank.
  s.navMeshAgent->set_stopping_distance(5);
  s.bomb_tank = true;
  step();
  s.SetupAI(true, make_transform_list());
  EXPECT_FLOAT_EQ(s.navMeshAgent->stopping_distance(), 0);
}

}  // namespace
}  // namespace rbtest
