// The computer's tank as the waves copy it: against a player in a small
// arena it finds, chases and shoots, and it never answers the players' keys.
#include <string>
#include <vector>

#include "ai/StateController.h"
#include "ai/WaypointList.h"
#include "common/MatchState.h"
#include "content/templates/Templates.h"
#include "match/GameManager.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

// Puts one computer tank in a simulated arena, runs whole frames and judges it mostly by the
// events it logs. The fixture first creates a disabled GameManager with its AI flag set, since the
// tank is built against those flags. Tests that need driving or sight bake the nav mesh, place the
// player and the computer, step one frame and only then pass the target list to SetupAI. From
// there the order of logged state changes tells the story. The last test needs no tank and checks
// the patrol marker list alone.
class ComputerTank : public TankTest {
 protected:
  void SetUp() override {
    TankTest::SetUp();
    rb::BuildScope scope;
    auto& o = rb::GameObject::create("GameManager");
    auto& gm = o.add_component<Complete::GameManager>();
    gm.AI = true;
    gm.set_enabled(false);  // its flags only: the test drives the tanks
  }
  StateController& computer(Vec3 at, float yaw) {
    rb::GameObject& t = content::templates::computer_tank().instantiate(at, rb::euler(0, yaw, 0));
    // The target is spawned as player 1, so the number 2 is what tells this tank's shots apart in
    // the log.
    shooting(t).m_PlayerNumber = 2;
    return *t.get_component<StateController>();
  }
  // Keeps log order, so the first entry is the first change. The state a tank begins in is never
  // logged, which is why an empty result means it has not left that state yet.
  std::vector<std::string> states_of(int tank) {
    std::vector<std::string> out;
    for (auto& e : events("ai_state"))
      if (e.value("tank", 0) == tank) out.push_back(e.value("state", ""));
    return out;
  }
  static bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
};

TEST_F(ComputerTank, CopiesCarryTheNameTheSightLeavesOutAndNoDrivingOfTheirOwn) {
  build_world();
  StateController& ai = computer(Vec3(0), 0);
  step();
  rb::GameObject& t = ai.game_object();
  EXPECT_EQ(t.name(), "AITankChaser(Clone)");
  EXPECT_EQ(t.get_component<Complete::TankMovement>(), nullptr);
  EXPECT_TRUE(shooting(t).AI);
  EXPECT_FALSE(ai.aiActive) << "off until the match switches it on";
  ASSERT_TRUE(ai.electrick);
  EXPECT_FALSE(ai.electrick->active_self());
  // Both players' fire keys and buttons leave it alone.
  rb::Input::key_event(rb::KeyCode::Space, true);
  rb::Input::key_event(rb::KeyCode::Q, true);
  // Nothing releases these, so they stay held through all ten frames. The brain is still off, so a
  // shot logged here could only come from the inputs.
  fire[0]->pressed = fire[1]->pressed = true;
  step(10);
  EXPECT_TRUE(events("shot").empty());
}

TEST_F(ComputerTank, FindsThePlayerRoundAWallChasesAndShoots) {
  build_world();
  // A wall between the two tanks: the computer must drive round it first.
  add_block(Vec3(0, 1, 0), Vec3(24, 2, 1), rb::Layers::kWall);
  // Baked after the wall is added, or the mesh would lead straight through it.
  ASSERT_TRUE(rb::NavMesh::bake());
  rb::GameObject& player = spawn(1, Vec3(0, 0, -12), 0);
  // A yaw of 180 turns it down the z axis towards the player at -12.
  StateController& ai = computer(Vec3(0, 0, 12), 180);
  step();
  auto list = make_transform_list();
  list->emplace_back(&player.transform());
  ai.SetupAI(true, list);
  const float start = health(player).m_CurrentHealth;
  step_seconds(15);

  const auto states = states_of(ai.tank_id());
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), "Chase") << "it patrols (towards the player) until it sees the player";
  int shots = 0;
  // The comparison adds 1 for each shot by player 2, so shots from the player's own tank do not
  // count.
  for (auto& e : events("shot")) shots += e.value("player", 0) == 2;
  EXPECT_GT(shots, 0);
  EXPECT_LT(health(player).m_CurrentHealth, start) << "and some of its shots land";
}

TEST_F(ComputerTank, SearchesWhenThePlayerSlipsOutOfSightAndGoesBackOnPatrol) {
  build_world();
  ASSERT_TRUE(rb::NavMesh::bake());
  rb::GameObject& player = spawn(1, Vec3(0, 0, -10), 0);
  StateController& ai = computer(Vec3(0, 0, 10), 180);
  step();
  auto list = make_transform_list();
  list->emplace_back(&player.transform());
  ai.SetupAI(true, list);
  // Waits for the first change of state but gives up after 120 frames, 2 s at 60 frames a second,
  // so a tank that sees nothing fails the next check instead of hanging the test.
  for (int i = 0; i < 120 && states_of(ai.tank_id()).empty(); ++i) step();
  // Exactly one entry here makes index 1 below the first change after the jump.
  ASSERT_EQ(states_of(ai.tank_id()), (std::vector<std::string>{"Chase"}));
  // The player jumps behind it, out of its sight: it scans, and when the
  // search runs out without a sighting it patrols again.
  player.transform().set_position(Vec3(30, 0, 30));
  // Without speed it cannot drive after the player, so only its search can react to the jump.
  ai.navMeshAgent->set_speed(0);
  step_seconds(6);
  const auto states = states_of(ai.tank_id());
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[1], "Scan");
  EXPECT_TRUE(contains(states, "Patrol") || contains(states, "Chase"));
}

TEST_F(ComputerTank, ATargetDestroyedMidChaseSendsItStraightBackOnPatrol) {
  build_world();
  ASSERT_TRUE(rb::NavMesh::bake());
  rb::GameObject& player = spawn(1, Vec3(0, 0, -10), 0);
  StateController& ai = computer(Vec3(0, 0, 10), 180);
  step();
  auto list = make_transform_list();
  list->emplace_back(&player.transform());
  ai.SetupAI(true, list);
  for (int i = 0; i < 120 && states_of(ai.tank_id()).empty(); ++i) step();
  ASSERT_EQ(states_of(ai.tank_id()), (std::vector<std::string>{"Chase"}));
  // Gone and out of sight in the same frame: the target's end wins over
  // the search.
  player.set_active(false);
  step();
  // The whole list is compared, so a Scan logged between the two would fail.
  EXPECT_EQ(states_of(ai.tank_id()), (std::vector<std::string>{"Chase", "Patrol"}));
}

TEST_F(ComputerTank, ArenaPatrolMarkersAreListedInChildOrderAndHidden) {
  std::vector<rb::Transform*> made;
  WaypointList* list = nullptr;
  {
    rb::BuildScope scope;
    auto& holder = rb::GameObject::create("Waypoints");
    for (int i = 0; i < 3; ++i) {
      auto& p = rb::GameObject::create("P" + std::to_string(i), &holder.transform());
      p.add_component<rb::MeshRenderer>(nullptr);
      made.push_back(&p.transform());
    }
    // Added once its children exist. The checks follow the end of the scope with no step between,
    // so the list must be filled by then.
    list = &holder.add_component<WaypointList>();
  }
  EXPECT_EQ(WaypointList::wp_list.get(), list);
  // Stops the test on a wrong count, because the loop below indexes the list by position.
  ASSERT_EQ(list->waypoint_list->size(), 3u);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ((*list->waypoint_list)[i].get(), made[i]);
    // Only the renderer is off; the marker's transform stays in use as a patrol point.
    EXPECT_FALSE(made[i]->game_object().get_component<rb::MeshRenderer>()->enabled());
  }
}

}  // namespace
}  // namespace rbtest
