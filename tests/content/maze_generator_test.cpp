// Generated mazes: a thousand seeds all pass the arena checks, all differ,
// and their spawn points reach one another; a handful built as scenes bake
// a navigation mesh whose paths join every spawn and bonus point.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "content/arena/ArenaBuilder.h"
#include "content/arena/MazeGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

namespace {

using content::arena::ArenaData;
using content::arena::GridPos;

// Cells a tank can stand on from `from`, walking the grid.
std::set<std::pair<int, int>> region(const ArenaData& a, GridPos from) {
  std::set<std::pair<int, int>> seen{{from.row, from.col}};
  std::deque<GridPos> todo{from};
  while (!todo.empty()) {
    GridPos p = todo.front();
    todo.pop_front();
    for (GridPos n : {GridPos{p.row + 1, p.col}, GridPos{p.row - 1, p.col}, GridPos{p.row, p.col + 1},
                      GridPos{p.row, p.col - 1}})
      if (a.inside(n) && !ArenaData::solid(a.at(n)) && seen.insert({n.row, n.col}).second) todo.push_back(n);
  }
  return seen;
}

int floor_cells(const ArenaData& a) {
  int n = 0;
  for (const std::string& row : a.grid)
    for (char c : row) n += !ArenaData::solid(c);
  return n;
}

TEST(MazeGenerator, AThousandSeedsGiveDifferentValidMazesWithSpawnsThatMeet) {
  std::set<std::string> maps;
  int retried = 0;
  for (uint64_t seed = 0; seed < 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const content::arena::GeneratedMaze m = content::arena::generate_maze(seed * 7919 + 3);
    const ArenaData& a = m.arena;
    ASSERT_EQ(a.rows(), content::arena::kMazeRows);
    ASSERT_EQ(a.cols(), content::arena::kMazeCols);
    const auto errors = content::arena::check_maze(a);
    ASSERT_TRUE(errors.empty()) << errors[0].message();
    // The separate checks the generator leans on, asked directly.
    EXPECT_TRUE(content::arena::validate_arena(a).empty());
    EXPECT_TRUE(content::arena::check_first_round(a).empty());
    int sides[3] = {0, 0, 0};
    for (const auto& s : a.spawns) ++sides[s.player];
    EXPECT_GE(sides[1], 1);
    EXPECT_GE(sides[2], 1);
    EXPECT_GE(a.bonus_points.size(), 3u);
    EXPECT_TRUE(a.gates.empty());
    // Each starting point reaches the other side's.
    for (const auto& s : a.spawns) {
      const auto reach = region(a, s.cell);
      for (const auto& t : a.spawns) EXPECT_TRUE(reach.count({t.cell.row, t.cell.col}));
      for (const auto& b : a.bonus_points) EXPECT_TRUE(reach.count({b.row, b.col}));
    }
    // A maze, not an open hall, and not walled shut either.
    const int open = floor_cells(a);
    EXPECT_GT(open, a.rows() * a.cols() / 2);
    EXPECT_LT(open, a.rows() * a.cols() - 40);
    std::string key;
    for (const std::string& row : a.grid) key += row;
    EXPECT_TRUE(maps.insert(key).second) << "the same maze as an earlier seed";
    retried += m.attempts > 1;
    if (HasFatalFailure()) return;
  }
  // Retries are the exception, not the way mazes are made.
  EXPECT_LT(retried, 100);
}

TEST(MazeGenerator, ASeedAlwaysGivesTheSameMaze) {
  const content::arena::GeneratedMaze a = content::arena::generate_maze(42), b = content::arena::generate_maze(42);
  EXPECT_EQ(a.arena.grid, b.arena.grid);
  ASSERT_EQ(a.arena.spawns.size(), b.arena.spawns.size());
  for (size_t i = 0; i < a.arena.spawns.size(); ++i) {
    EXPECT_EQ(a.arena.spawns[i].cell, b.arena.spawns[i].cell);
    EXPECT_EQ(a.arena.spawns[i].facing, b.arena.spawns[i].facing);
  }
  EXPECT_EQ(a.walls, b.walls);
  EXPECT_NE(a.arena.grid, content::arena::generate_maze(43).arena.grid);
}

// Corridors are two cells wide: a plug three cells long across one stops
// it. Wherever such a plug goes (off the points themselves), every spawn
// point still reaches every other one: there is always a second way round.
TEST(MazeGenerator, NoSingleCorridorDecidesWhetherTheTanksMeet) {
  for (uint64_t seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ArenaData m = content::arena::generate_maze(seed).arena;
    auto is_point = [&](int r, int c) {
      for (const auto& s : m.spawns)
        if (s.cell == GridPos{r, c}) return true;
      return false;
    };
    int cuts = 0;
    for (int r = 0; r < m.rows(); ++r)
      for (int c = 0; c < m.cols(); ++c)
        for (bool across : {true, false}) {
          ArenaData plugged = m;
          bool skip = false;
          for (int k = 0; k < 3 && !skip; ++k) {
            const int pr = across ? r : r + k, pc = across ? c + k : c;
            if (!m.inside({pr, pc})) continue;
            skip = is_point(pr, pc);
            plugged.grid[pr][pc] = '#';
          }
          if (skip) continue;
          const auto reach = region(plugged, m.spawns.front().cell);
          for (const auto& s : m.spawns) cuts += !reach.count({s.cell.row, s.cell.col});
        }
    EXPECT_EQ(cuts, 0);
  }
}

class MazeScene : public rbtest::EngineTest {};

TEST_F(MazeScene, BuiltMazesBakeANavigationMeshJoiningEveryPoint) {
  for (uint64_t seed : {1ull, 99ull, 4242ull, 123456789ull}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const content::arena::GeneratedMaze m = content::arena::generate_maze(seed);
    rb::GameObject* root = nullptr;
    {
      rb::BuildScope scope;
      root = &content::arena::build_arena(m.arena);
    }
    step();
    ASSERT_TRUE(rb::NavMesh::has_mesh());
    const rb::Vec3 start = m.arena.world(m.arena.spawns.front().cell);
    std::vector<rb::Vec3> goals;
    for (const auto& s : m.arena.spawns) goals.push_back(m.arena.world(s.cell));
    for (const auto& b : m.arena.bonus_points) goals.push_back(m.arena.world(b));
    for (const rb::Vec3& goal : goals) {
      std::vector<rb::Vec3> corners;
      ASSERT_TRUE(rb::NavMesh::find_path(start, goal, corners));
      ASSERT_FALSE(corners.empty());
      // Reached, not only walked towards.
      EXPECT_LT(glm::length(corners.back() - goal), 1.0f);
    }
    rb::destroy(*root);
    step();
  }
}

}  // namespace
