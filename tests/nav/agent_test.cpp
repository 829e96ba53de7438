/*
 * Exercises navigation from colliders to movement: objects are placed, NavMesh::bake builds a mesh
 * from the scene as it stands, an agent gets a destination, and frames are stepped before its
 * transform is read. The mesh is reached through static calls and shared by the agents in the
 * scene, so the order of building, baking and stepping matters. Expected distances come from the
 * floor and wall sizes in arena(), and frame counts from 60 frames to the second.
 */
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

class AgentTest : public rbtest::EngineTest {
 protected:
  // A 20 x 20 floor split by a wall from x = -6 to 6 along z = 0.
  static void arena() {
    // Centred half a unit down and 1 thick, so the walking surface is at y = 0 and reaches 10
    // units from the origin in x and z.
    auto& ground = GameObject::create("ground");
    ground.transform().set_position(Vec3(0, -0.5f, 0));
    ground.add_component<BoxCollider>(Vec3(20, 1, 20));
    auto& wall = GameObject::create("wall");
    wall.set_layer(Layers::kWall);
    wall.transform().set_position(Vec3(0, 1, 0));
    wall.add_component<BoxCollider>(Vec3(12, 2, 1));
  }
  // The position is set before the agent is added, so the agent starts at its place and not at the
  // origin.
  static NavMeshAgent& tank(Vec3 at) {
    auto& o = GameObject::create("AITank");
    o.transform().set_position(at);
    return o.add_component<NavMeshAgent>();
  }
  static float yaw(const Transform& t) { return t.euler_angles().y; }
};

}  // namespace

TEST_F(AgentTest, ReachesADestinationAroundAWallWithinSpeedAndTurnRate) {
  arena();
  ASSERT_TRUE(NavMesh::bake());
  NavMeshAgent& a = tank(Vec3(0, 0, -5));
  a.set_speed(4);
  a.set_angular_speed(90);
  a.set_stopping_distance(0.5f);
  a.set_destination(Vec3(0, 0, 5));
  // No frame has run since the destination was set, so there is no path yet and the distance reads
  // as infinity. These two checks must stay before the step.
  EXPECT_TRUE(a.path_pending());
  EXPECT_EQ(a.remaining_distance(), std::numeric_limits<float>::infinity());
  step();
  EXPECT_FALSE(a.path_pending());
  const float first = a.remaining_distance();
  // Straight through would be 10 units. Round the wall's end at x = 6 is at least 2 x sqrt(6² +
  // 5²), about 15.6, so 12 tells the two apart.
  EXPECT_GT(first, 12.0f) << "the path goes round the wall, not through it";

  float last_remaining = first;
  Vec3 last = a.transform().position();
  float last_yaw = yaw(a.transform());
  // 100 is beyond any x on the floor, so the first sample level with the wall replaces it.
  float max_step = 0, max_turn = 0, min_abs_x_near_wall = 100;
  bool remaining_fell = true;
  // 15 seconds at 4 units a second covers 60 units, far more than the path needs, so the agent has
  // come to rest by the end.
  for (int i = 0; i < 60 * 15; ++i) {
    step();
    const Vec3 p = a.transform().position();
    max_step = std::max(max_step, glm::length(p - last));
    max_turn = std::max(max_turn, std::abs(delta_angle(last_yaw, yaw(a.transform()))));
    if (std::abs(p.z) < 0.5f) min_abs_x_near_wall = std::min(min_abs_x_near_wall, std::abs(p.x));
    // Compared with the previous frame, not the first. The 0.05 tolerates small rises as the path
    // is followed.
    if (a.remaining_distance() > last_remaining + 0.05f) remaining_fell = false;
    last_remaining = a.remaining_distance();
    last = p;
    last_yaw = yaw(a.transform());
  }
  const Vec3 end = a.transform().position();
  EXPECT_TRUE(remaining_fell);
  EXPECT_LE(glm::length(end - Vec3(0, 0, 5)), 0.5f + 0.1f) << "stopped within the stopping distance";
  EXPECT_GT(glm::length(end - Vec3(0, 0, 5)), 0.3f) << "and not on the spot itself";
  EXPECT_LE(a.remaining_distance(), 0.52f);
  EXPECT_GT(min_abs_x_near_wall, 6.0f) << "it passed the wall's end";
  EXPECT_LE(max_step, 4.0f / 60.0f + 1e-3f) << "speed honoured";
  EXPECT_LE(max_turn, 90.0f / 60.0f + 0.01f) << "angular speed honoured";
  EXPECT_EQ(end.y, 0.0f) << "height is left to physics";
  EXPECT_EQ(a.velocity(), Vec3(0));
}

TEST_F(AgentTest, StoppedAndDisabledAgentsStandStill) {
  arena();
  NavMesh::bake();
  NavMeshAgent& a = tank(Vec3(-3, 0, -5));
  a.set_destination(Vec3(3, 0, -5));
  step(30);
  const Vec3 moving = a.transform().position();
  // Shows that it was really moving, or the standing still checked below would prove nothing.
  EXPECT_GT(moving.x, -2.5f);

  a.stop();
  // One frame passes before the place is noted, so only movement after the stop has settled is
  // judged.
  step();
  const Vec3 held = a.transform().position();
  step(30);
  EXPECT_EQ(a.transform().position(), held) << "stopped keeps its place";
  EXPECT_TRUE(a.has_path()) << "and its path";
  a.resume();
  step(10);
  EXPECT_GT(a.transform().position().x, held.x);

  // Unlike stop(), disabling drops the path and takes the agent off the mesh, while settings such
  // as speed can still be changed and are kept.
  a.set_enabled(false);
  const Vec3 off = a.transform().position();
  step(30);
  EXPECT_EQ(a.transform().position(), off);
  EXPECT_FALSE(a.has_path()) << "no stale path";
  EXPECT_FALSE(a.path_pending());
  EXPECT_FALSE(a.is_on_nav_mesh());
  a.set_speed(1);  // kept while disabled
  a.set_enabled(true);
  // Back on the mesh at once, with no step in between.
  EXPECT_TRUE(a.is_on_nav_mesh());
  EXPECT_FLOAT_EQ(a.speed(), 1.0f);
  step(30);
  EXPECT_EQ(a.transform().position(), off) << "re-enabled with no destination: stays";
}

TEST_F(AgentTest, TakesItsObjectsPositionEachFrameAndTurnsOnlyWhileFollowing) {
  arena();
  NavMesh::bake();
  NavMeshAgent& a = tank(Vec3(-5, 0, -5));
  a.set_destination(Vec3(5, 0, -5));
  step(10);
  // Something pushes the tank sideways: the agent carries on from there.
  const Vec3 pushed = a.transform().position() + Vec3(0, 0, -1);
  a.transform().set_position(pushed);
  step();
  // The push took z from about -5 to about -6. An agent holding its own idea of its position would
  // have pulled the tank back towards -5.
  EXPECT_LT(a.transform().position().z, -5.5f);
  step(60 * 6);
  EXPECT_NEAR(a.transform().position().x, 5.0f, 0.2f);
  // Arrived: a turn made by someone else stays.
  a.transform().set_rotation(angle_axis(123, kVecUp));
  step(10);
  EXPECT_NEAR(yaw(a.transform()), 123.0f, 0.01f);
}

TEST_F(AgentTest, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
  arena();
  NavMesh::bake();
  NavMeshAgent& a = tank(Vec3(0, 0, -5));
  // Capture must start before the first destination is set, or the one expected message could be
  // missed.
  log::capture(true);
  a.set_destination(Vec3(0, 0, -30));  // beyond the floor's edge at -10
  step(60 * 6);
  // Ten different targets, z from -30 to -39, each off the mesh. The message must not be repeated
  // for each.
  for (int i = 0; i < 10; ++i) {
    a.set_destination(Vec3(0, 0, -30.0f - static_cast<float>(i)));  // as a chase would
    step();
  }
  const std::string lines = log::captured();
  log::capture(false);
  const auto first = lines.find("off the mesh");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(lines.find("off the mesh", first + 1), std::string::npos) << "said once";
  const Vec3 p = a.transform().position();
  // The mesh ends short of the floor's edge by the grown radius, 10 - 0.75 = 9.25, and the range
  // leaves room for stopping a little early.
  EXPECT_LT(p.z, -8.5f);
  EXPECT_GT(p.z, -10.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.5f);
}

TEST_F(AgentTest, AnAgentWithoutAMeshWaitsAndAttachesWhenOneIsBaked) {
  NavMeshAgent& a = tank(Vec3(0, 0, -5));
  // Set with no mesh to plan on. The destination is kept, and the agent sets off for it after the
  // bake without being told again.
  a.set_destination(Vec3(5, 0, -5));
  step(10);
  EXPECT_FALSE(a.is_on_nav_mesh());
  EXPECT_EQ(a.transform().position(), Vec3(0, 0, -5));
  arena();
  ASSERT_TRUE(NavMesh::bake());
  // Baking itself attaches the waiting agent; no frame has run yet.
  EXPECT_TRUE(a.is_on_nav_mesh());
  step(60 * 3);
  EXPECT_NEAR(a.transform().position().x, 5.0f, 0.1f);
}

TEST_F(AgentTest, AFailedBakeLeavesNoMeshAndAgentsStill) {
  log::capture(true);
  NavMeshAgent& a = tank(Vec3(0));
  EXPECT_FALSE(NavMesh::bake()) << "nothing in the scene";
  auto& tiny = GameObject::create("tiny");
  // A box 0.5 wide has nothing left once 0.6 is taken from each side.
  tiny.add_component<BoxCollider>(Vec3(0.5f, 0.2f, 0.5f));
  EXPECT_FALSE(NavMesh::bake()) << "too small once grown by the agent radius";
  const std::string lines = log::captured();
  log::capture(false);
  EXPECT_NE(lines.find("could not be baked"), std::string::npos);
  EXPECT_FALSE(NavMesh::has_mesh());
  a.set_destination(Vec3(4, 0, 4));
  step(30);
  EXPECT_EQ(a.transform().position(), Vec3(0));
  std::vector<Vec3> corners;
  EXPECT_FALSE(NavMesh::find_path(Vec3(0), Vec3(1, 0, 1), corners));
  EXPECT_TRUE(NavMesh::debug_triangles().empty());
}

TEST_F(AgentTest, FindPathAndSampleAndDebugTriangles) {
  arena();
  ASSERT_TRUE(NavMesh::bake());
  std::vector<Vec3> corners;
  ASSERT_TRUE(NavMesh::find_path(Vec3(0, 0, -5), Vec3(0, 0, 5), corners));
  // Start, end and at least one bend: two corners would mean a straight line through the wall.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(glm::length(corners.front() - Vec3(0, 0, -5)), 0.3f);
  EXPECT_LT(glm::length(corners.back() - Vec3(0, 0, 5)), 0.3f);
  // Skips both ends. Writing i + 1 < size avoids subtracting from an unsigned size.
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    EXPECT_GT(std::abs(corners[i].x), 6.0f) << "inner corners round the wall's end";

  Vec3 on;
  EXPECT_TRUE(NavMesh::sample_position(Vec3(2, 0.5f, 3), 1, on));
  EXPECT_NEAR(on.y, 0.0f, 0.2f);
  EXPECT_FALSE(NavMesh::sample_position(Vec3(0, 1, 0), 0.5f, on)) << "inside the wall, grown by the radius";
  // The top is at y = 2, only 0.1 below the point and well within the 0.5 range, so a walkable top
  // would have been found.
  EXPECT_FALSE(NavMesh::sample_position(Vec3(0, 2.1f, 0), 0.5f, on)) << "the wall's top is not walked on";

  const std::vector<Vec3> tris = NavMesh::debug_triangles();
  ASSERT_FALSE(tris.empty());
  EXPECT_EQ(tris.size() % 3, 0u);
  // Three vertices make a triangle, and half the cross product of two edges is its area. The sum
  // should be near 342.25 - 33.75 = 308.5; a mesh that ignored the wall would be 33.75 over,
  // outside the tolerance of 20.
  float area = 0;
  for (size_t i = 0; i < tris.size(); i += 3)
    area += 0.5f * glm::length(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
  // 20 x 20 less the border and the wall, each grown by the radius of 0.6
  // rounded up to whole cells (0.75).
  EXPECT_NEAR(area, 18.5f * 18.5f - 13.5f * 2.5f, 20.0f);
}
