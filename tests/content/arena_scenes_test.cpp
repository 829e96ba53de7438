/*
 * Loads arenas through the catalog and the scene manager, then checks that tanks could get from
 * each marked point to the others. For a loaded scene the navigation mesh is split into connected
 * islands, and spawn, patrol and bonus points must all lie on the same one. A second test loads a
 * temporary folder of good and bad files and compares the refusals with the log. The catalog is
 * shared state, so that test loads the shipped arenas again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>

#include "arena/scence_type.h"
#include "arena/scene_manager.h"
#include "content/Registry.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaNav.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"
#include "waves/random_spawn.h"

using namespace rbtest;

namespace {

// Groups the navigation mesh's triangles into the islands they form (two
// triangles touch when they share a corner).
class Islands {
 public:
  // Union-find over triangles: each starts as its own group and is joined with the first triangle
  // seen at each of its corners. The mesh is copied here, so an Islands object must be made after
  // the scene has loaded and describes that scene only.
  Islands() {
    tris_ = rb::NavMesh::debug_triangles();
    const size_t n = tris_.size() / 3;
    parent_.resize(n);
    std::iota(parent_.begin(), parent_.end(), size_t{0});
    std::map<std::tuple<long, long, long>, size_t> corner_owner;
    for (size_t t = 0; t < n; ++t)
      for (int k = 0; k < 3; ++k) {
        const rb::Vec3 v = tris_[t * 3 + k];
        // Corners are matched by position rounded to a hundredth of a unit, since float copies of
        // one corner may differ slightly: 1.001 and 1.003 both become 100.
        auto key = std::make_tuple(std::lround(v.x * 100), std::lround(v.y * 100), std::lround(v.z * 100));
        auto [it, fresh] = corner_owner.emplace(key, t);
        if (!fresh) join(t, it->second);
      }
  }
  size_t triangles() const { return tris_.size() / 3; }
  // The island under a point, or -1 when no triangle covers it.
  long island_at(rb::Vec3 p) {
    // The result is the index of the group's root triangle. It has no meaning beyond comparison,
    // but it is stable because no groups are joined after the constructor.
    for (size_t t = 0; t < triangles(); ++t)
      if (covers(tris_[t * 3], tris_[t * 3 + 1], tris_[t * 3 + 2], p)) return static_cast<long>(find(t));
    return -1;
  }

 private:
  // Looks from above and ignores y. The point is inside when it is not left of one edge and right
  // of another, so either winding works. For corners (0, 0), (2, 0), (0, 2) in x and z, the point
  // (0.5, 0.5) gives 1, 2, 1 and is covered; (2, 2) gives 4, -4, 4 and is not. The tolerance keeps
  // points on an edge.
  static bool covers(rb::Vec3 a, rb::Vec3 b, rb::Vec3 c, rb::Vec3 p) {
    auto side = [](rb::Vec3 u, rb::Vec3 v, rb::Vec3 q) { return (v.x - u.x) * (q.z - u.z) - (v.z - u.z) * (q.x - u.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < -1e-4f || d2 < -1e-4f || d3 < -1e-4f, pos = d1 > 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
    return !(neg && pos);
  }
  // Points each visited triangle straight at its root, which shortens later searches. This writes
  // to parent_, so island_at cannot be const.
  size_t find(size_t i) { return parent_[i] == i ? i : parent_[i] = find(parent_[i]); }
  void join(size_t a, size_t b) { parent_[find(a)] = find(b); }
  std::vector<rb::Vec3> tris_;
  std::vector<size_t> parent_;
};

class ArenaScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rb::SceneManager::reset();
    content::register_arena_scenes();
  }
};

// A missing parent gives an empty list, so the callers' size checks fail instead of a null pointer
// being followed.
std::vector<rb::Vec3> child_positions(const char* parent) {
  std::vector<rb::Vec3> out;
  if (rb::GameObject* p = rb::GameObject::find(parent))
    for (rb::Transform* c : p->transform().children()) out.push_back(c->position());
  return out;
}

}  // namespace

TEST_F(ArenaScenesTest, EveryShippedArenaLoadsBakesAndConnectsItsPoints) {
  const auto& catalog = content::arena::catalog();
  // Nine arenas are Level2 to Level10, the same range the loop walks through.
  ASSERT_EQ(catalog.size(), 9u);
  for (int n = 2; n <= 10; ++n) {
    const std::string name = "Level" + std::to_string(n);
    SCOPED_TRACE(name);
    ASSERT_TRUE(rb::SceneManager::has_scene(name));
    rb::SceneManager::load_now(name);
    step();
    ASSERT_TRUE(rb::NavMesh::has_mesh());
    ASSERT_TRUE(random_spawn::rnd);
    EXPECT_GE(random_spawn::rnd->p1_spawn_position.size(), 2u);
    EXPECT_GE(random_spawn::rnd->p2_spawn_position.size(), 2u);
    EXPECT_GE(child_positions(content::arena::kBonusPoints).size(), 4u);
    EXPECT_GE(child_positions(content::arena::kWayPoints).size(), 3u);
    EXPECT_TRUE(scence_type::theme && scence_type::theme->directional_light);

    Islands islands;
    ASSERT_GT(islands.triangles(), 0u);
    std::vector<rb::Vec3> points = child_positions(content::arena::kSpawnPoints);
    for (const char* group : {content::arena::kWayPoints, content::arena::kBonusPoints})
      for (rb::Vec3 p : child_positions(group)) points.push_back(p);
    // -2 means that no point has been looked at yet; -1 is taken, as island_at returns it for a
    // point off the mesh. The first spawn point sets the island for the rest.
    long home = -2;
    for (rb::Vec3 p : points) {
      rb::Vec3 on_mesh;
      // Markers need not lie exactly on the mesh, so each is first moved to a mesh point within 1
      // unit, and that point is looked up.
      ASSERT_TRUE(rb::NavMesh::sample_position(p, 1.0f, on_mesh)) << p.x << ", " << p.z;
      const long island = islands.island_at(on_mesh);
      EXPECT_GE(island, 0) << p.x << ", " << p.z;
      if (home == -2) home = island;
      EXPECT_EQ(island, home) << "cut off: " << p.x << ", " << p.z;
    }
  }
  EXPECT_TRUE(content::arena::arena_playable("Level6", true));
}

TEST_F(ArenaScenesTest, BrokenFilesAreLeftOutAndTheSinglePlayerCheckRefuses) {
  const auto dir = std::filesystem::temp_directory_path() / "rebound_arena_catalog_test";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // catalog reads it.
  auto write = [&](const char* file, const std::string& text) { std::ofstream(dir / file) << text; };
  // As large as the shipped arenas, so the match's own first-round points
  // stand inside; player 1's points in column `p1`, a wall block at `wall`.
  auto full_size = [](int p1, int wall_row = -1, int wall_col = -1) {
    std::vector<std::string> rows(17, std::string(31, '.'));
    rows[1][p1] = rows[15][p1] = '1';
    rows[1][29] = rows[15][29] = '2';
    rows[1][8] = 'a';
    rows[15][8] = 'b';
    rows[8][20] = '+';
    // A block of 2 by 2 cells with its top left corner at the given row and column; -1 leaves the
    // map without a wall.
    if (wall_row >= 0)
      for (int r = wall_row; r < wall_row + 2; ++r) rows[r][wall_col] = rows[r][wall_col + 1] = '#';
    std::string text = "map = \"\"\"\n";
    for (const auto& r : rows) text += r + "\n";
    return text + "\"\"\"\n";
  };
  write("Level2.toml", full_size(1));
  write("Level3.toml", "map = \"\"\"\n.1..a...+.....2.\n.#..............\n.1..b.......+.2\n\"\"\"\n");
  write("Level4.toml", "title = \"unfinished\n");
  write("Level5.toml", full_size(14));
  // The first round's player-1 tank (row 6, left edge) would face this wall.
  write("Level6.toml", full_size(1, 4, 3));
  // A name that is not UTF-8 would become a scene name no log can carry.
  write("Level\xff.toml", "map = \"\"\"\n.1..a...+.....2.\n................\n.1..b.......+.2.\n\"\"\"\n");
  rb::log::capture(true);
  const int refused = content::arena::load_catalog(dir.string());
  const std::string log = rb::log::captured();
  rb::log::capture(false);
  // The files are gone before the checks, which work on the loaded catalog and the captured log.
  std::filesystem::remove_all(dir);

  // Level3, Level4, Level6 and the name that is not UTF-8. Level5 is not counted: it loads, and
  // only the single-player question turns it down.
  EXPECT_EQ(refused, 4);
  EXPECT_NE(log.find("Level6.toml:7: the first round's tank of player 1 at (-6, -29) faces a wall"), std::string::npos)
      << log;
  EXPECT_FALSE(content::arena::arena_playable("Level6", false));
  EXPECT_NE(log.find("is not valid UTF-8"), std::string::npos) << log;
  EXPECT_EQ(content::arena::find_arena("Level\xff"), nullptr);
  EXPECT_NE(log.find("Level3.toml:4: map row 3 is 15 characters wide; the first row is 16"), std::string::npos) << log;
  EXPECT_NE(log.find("Level4.toml:1: not valid TOML"), std::string::npos) << log;
  EXPECT_TRUE(content::arena::arena_playable("Level2", false));
  EXPECT_TRUE(content::arena::arena_playable("Level2", true));
  EXPECT_FALSE(content::arena::arena_playable("Level3", false));
  EXPECT_TRUE(content::arena::arena_playable("Level5", false));
  // Level5's player-1 points stand at z = -2: fine for the duel, refused
  // for the single-player mode, whose player starts at z <= -10.
  EXPECT_FALSE(content::arena::arena_playable("Level5", true));

  // Puts the shipped arenas back for later tests in the same process. The checks above are
  // EXPECTs, which do not leave the test early, so a failed one does not skip this.
  content::arena::load_catalog(content::arena::levels_dir());
}
