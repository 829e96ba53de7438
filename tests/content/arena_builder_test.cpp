#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ai/WaypointList.h"
#include "arena/NightLight.h"
#include "arena/oc_vall.h"
#include "arena/scence_type.h"
#include "common/GameNames.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaReader.h"
#include "content/scenes/CameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "support/EngineFixture.h"

using namespace rbtest;

namespace {

// Wall runs of different shapes, a planter, a torch wall and a gate.
const char* kMaze = R"(cell = 2.0
wall_height = 3.0
map = """
.1..a.....+.....2.
..................
..####....##..^...
..####....##......
.......%...AA.....
.1..b..........+2.
..................
"""
[gate.A]
end = [-3, 0]
time = 2
speed = 4
)";

class ArenaBuilderTest : public EngineTest {
 protected:
  content::arena::ArenaData data;
  void build() {
    auto r = content::arena::read_arena(kMaze, "Maze.toml");
    ASSERT_TRUE(r.ok()) << r.errors[0].message();
    data = *r.arena;
    rb::BuildScope scope;
    content::arena::build_arena(data);
  }
  static std::vector<rb::GameObject*> children(const char* parent) {
    std::vector<rb::GameObject*> out;
    for (rb::Transform* t : rb::GameObject::find(parent)->transform().children()) out.push_back(&t->game_object());
    return out;
  }
};

}  // namespace

TEST_F(ArenaBuilderTest, WallBoxesCoverExactlyTheWallCells) {
  build();
  step();
  float area = 0, height = 0;
  int walls = 0;
  for (rb::GameObject* o : children(content::arena::kLabyrinth)) {
    if (o->name() != "Wall") continue;
    ++walls;
    const rb::WorldBox b = o->get_component<rb::BoxCollider>()->bounds();
    area += b.size().x * b.size().z;
    height = std::max(height, b.max.y);
    EXPECT_EQ(o->layer(), rb::Layers::kWall);
    // Bounciness combines by average: anything below 1 here slows every
    // shell at every bounce.
    EXPECT_EQ(o->get_component<rb::BoxCollider>()->bounciness(), 1.0f);
  }
  // Thirteen wall cells of four square units, in three boxes (a 2x4 block,
  // a 2x2 block and the torch wall).
  EXPECT_NEAR(area, 13 * 4.0f, 0.05f);
  EXPECT_EQ(walls, 3);
  EXPECT_NEAR(height, 3.0f, 0.01f);
}

TEST_F(ArenaBuilderTest, PlanterStopsTanksToTheWallsHeight) {
  build();
  step();
  for (rb::GameObject* o : children(content::arena::kLabyrinth)) {
    if (o->name() != "Planter") continue;
    const rb::WorldBox b = o->get_component<rb::BoxCollider>()->bounds();
    EXPECT_NEAR(b.min.y, 0, 0.01f);
    EXPECT_NEAR(b.max.y, 3.0f, 0.01f);
    EXPECT_NEAR(b.size().x, 2.0f, 0.01f);
    return;
  }
  FAIL() << "no planter";
}

TEST_F(ArenaBuilderTest, GateSlidesByItsOffsetOnAMovingBody) {
  build();
  step();
  rb::GameObject* gate = rb::GameObject::find("Gate A");
  ASSERT_NE(gate, nullptr);
  auto* slide = gate->get_component<oc_vall>();
  ASSERT_NE(slide, nullptr);
  const rb::Vec3 start = gate->transform().position();
  // Two cells wide along z, three rows up (-x) at two units a cell.
  EXPECT_NEAR(glm::distance(slide->end_pos, start + rb::Vec3(-6, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(slide->time, 2, 0.05f);  // one frame has counted down
  EXPECT_FLOAT_EQ(slide->speed, 4);
  EXPECT_NEAR(gate->get_component<rb::BoxCollider>()->bounds().size().z, 4.0f, 0.01f);
  ASSERT_NE(gate->get_component<rb::Rigidbody>(), nullptr);
  EXPECT_TRUE(gate->get_component<rb::Rigidbody>()->is_kinematic());
  EXPECT_EQ(gate->get_component<rb::BoxCollider>()->attached_rigidbody(), gate->get_component<rb::Rigidbody>());
}

TEST_F(ArenaBuilderTest, GateColliderGoesWhereTheGateSlides) {
  build();
  step();
  rb::GameObject* gate = rb::GameObject::find("Gate A");
  ASSERT_NE(gate, nullptr);
  const rb::Vec3 start = gate->transform().position();
  const rb::Vec3 end = gate->get_component<oc_vall>()->end_pos;
  auto gate_at = [&](rb::Vec3 p) {
    for (rb::Collider* c : rb::Physics::overlap_sphere(p, 0.3f))
      if (&c->game_object() == gate) return true;
    return false;
  };
  EXPECT_TRUE(gate_at(start));
  // Two seconds at rest, one and a half to slide six units: out at the end.
  step_seconds(3.8);
  ASSERT_NEAR(glm::distance(gate->transform().position(), end), 0, 1e-3f);
  EXPECT_TRUE(gate_at(end));
  EXPECT_FALSE(gate_at(start));
}

TEST_F(ArenaBuilderTest, MarkersKeepTheirOrderAndFacing) {
  build();
  auto spawns = children(content::arena::kSpawnPoints);
  ASSERT_EQ(spawns.size(), data.spawns.size());
  for (size_t i = 0; i < spawns.size(); ++i) {
    EXPECT_EQ(spawns[i]->transform().position(), data.world(data.spawns[i].cell));
    EXPECT_NEAR(spawns[i]->transform().euler_angles().y, data.spawns[i].player == 1 ? 0.0f : 180.0f, 1e-3f);
  }
  auto way = children(content::arena::kWayPoints);
  ASSERT_EQ(way.size(), 2u);
  EXPECT_EQ(way[0]->name(), "WayPoint a");
  EXPECT_EQ(way[1]->transform().position(), data.world({5, 4}));
  // The computer tanks' patrol list is those points, in letter order.
  ASSERT_TRUE(WaypointList::wp_list);
  ASSERT_EQ(WaypointList::wp_list->waypoint_list->size(), 2u);
  EXPECT_EQ((*WaypointList::wp_list->waypoint_list)[0].get(), &way[0]->transform());
  EXPECT_EQ(children(content::arena::kBonusPoints).size(), 2u);
  // One torch on the torch wall, six on the border.
  EXPECT_EQ(children(content::arena::kTorches).size(), 7u);
}

// The match camera shows the whole arena width on a tall phone screen, and
// so much land above and below it: the land must reach past every edge of
// the picture, or the screen shows bands of nothing there.
TEST_F(ArenaBuilderTest, LandAroundTheArenaFillsTallAndWideScreens) {
  build();
  rb::GameObject* apron = nullptr;
  for (rb::GameObject* o : children(content::arena::kGround))
    if (o->name() == "Apron") apron = o;
  ASSERT_NE(apron, nullptr);
  const rb::Bounds b = apron->get_component<rb::MeshRenderer>()->mesh()->bounds();
  const rb::Vec3 at = apron->transform().position();

  content::scenes::make_camera_rig(false);
  const rb::Camera& cam = *rb::Camera::main();
  for (rb::Vec2 screen : {rb::Vec2(1080, 2520), rb::Vec2(720, 1280), rb::Vec2(1024, 768), rb::Vec2(3440, 1440)}) {
    rb::Camera::set_target_size(screen);
    const rb::Vec3 lo = cam.world_to_screen_point(at + rb::Vec3(b.min().x, 0, b.min().z));
    const rb::Vec3 hi = cam.world_to_screen_point(at + rb::Vec3(b.max().x, 0, b.max().z));
    const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    // With a tenth of the screen to spare, for the camera's shake and drift.
    EXPECT_LT(std::min(lo.x, hi.x), -0.1f * screen.x) << size;
    EXPECT_GT(std::max(lo.x, hi.x), 1.1f * screen.x) << size;
    EXPECT_LT(std::min(lo.y, hi.y), -0.1f * screen.y) << size;
    EXPECT_GT(std::max(lo.y, hi.y), 1.1f * screen.y) << size;
  }
  rb::Camera::set_target_size({0, 0});
}

// By night the maze's walls give off a faint light in their own colour, so
// they read away from the torches; by day (and as soon as the sun is back)
// they are lit exactly as before.
TEST_F(ArenaBuilderTest, WallsGlowFaintlyOnlyWhileTheSunIsDown) {
  for (const int night : {1, 0}) {
    SCOPED_TRACE(night ? "night" : "day");
    rb::Store::set_int(store_keys::kNightMode, night);
    rb::EventLog::capture(true);
    build();
    step(2);
    rb::GameObject* wall = children(content::arena::kLabyrinth).front();
    const rb::Material& m = *wall->get_component<rb::MeshRenderer>()->shared_material();
    auto glows = [&] { return m.emission.r + m.emission.g + m.emission.b > 0.01f; };
    EXPECT_EQ(glows(), night == 1);
    if (night) {
      // Its own colour, faintly: the same hue, well under the lit colour.
      EXPECT_NEAR(m.emission.r / m.color.r, m.emission.b / m.color.b, 1e-4f);
      EXPECT_LT(m.emission.r, m.color.r * 0.5f);
      // Morning: the sun comes back up (the pause panel's night switch).
      scence_type::theme->directional_light->transform().set_euler_angles(kDaySun);
      step(2);
      EXPECT_FALSE(glows());
    }
    std::vector<bool> seen;
    for (const auto& e : rb::EventLog::captured())
      if (e.value("event", "") == "wall_glow") seen.push_back(e.value("on", false));
    const std::vector<bool> expected = night ? std::vector<bool>{true, false} : std::vector<bool>{};
    EXPECT_EQ(seen, expected);
    rb::EventLog::capture(false);
    rb::Engine::destroy_all_now();
  }
}
