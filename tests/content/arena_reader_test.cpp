/*
 * Checks that arena text in TOML becomes an ArenaData or is refused with an error naming file,
 * line and reason, and that the shipped arenas pass the same checks. Many tests take a small valid
 * map, alter it through replace() and hand the text to read_arena(); read_arena_file() serves
 * where real files matter. A result carries an arena or errors, so ok() is asserted before the
 * arena is dereferenced. The single-player and first-round rules are separate checks, run on an
 * arena that has already been read. Rows and columns count from 0 in the data, but from 1 in the
 * file's tables and in messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaReader.h"

using namespace content::arena;

namespace {

using content::arena::levels_dir;

// A small playable arena; the broken files below each change one thing.
const char* kGood = R"(title = "test"
map = """
.1..a...+..2.
.............
.1..b......2.
"""
)";

// Changes the first match only, so `from` must be long enough to pick out the intended spot. A
// text that is not found fails the test and comes back unchanged; without that check a mistyped
// pattern would quietly test the unbroken map.
std::string replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(ArenaReader, EveryShippedArenaReadsAndIsRichEnough) {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(levels_dir())) {
    if (entry.path().extension() != ".toml") continue;
    ReadResult r = read_arena_file(entry.path().string());
    // The message guards against an empty error list, because errors[0] on an empty vector is
    // undefined.
    ASSERT_TRUE(r.ok()) << entry.path() << ": " << (r.errors.empty() ? "" : r.errors[0].message());
    const ArenaData& a = *r.arena;
    names.push_back(a.name);
    int side[2] = {0, 0};
    // The middle column, z = 0, counts for player 1's side, the same split the reader applies to
    // spawn points.
    for (auto& s : a.spawns) ++side[a.world(s.cell).z <= 0 ? 0 : 1];
    EXPECT_GE(side[0], 2) << a.name;
    EXPECT_GE(side[1], 2) << a.name;
    EXPECT_GE(a.bonus_points.size(), 4u) << a.name;
    EXPECT_GE(a.patrol.size(), 3u) << a.name;
  }
  // binary_search needs sorted input, and directory order is unspecified. Both use plain string
  // order, so "Level10" standing before "Level2" does no harm.
  std::sort(names.begin(), names.end());
  for (int n = 2; n <= 10; ++n)
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Level" + std::to_string(n))) << n;
}

TEST(ArenaReader, SinglePlayerArenaPutsThePlayerFarLeft) {
  ReadResult r = read_arena_file(levels_dir() + "/Level6.toml");
  ASSERT_TRUE(r.ok());
  int deep = 0;
  // Each comparison adds 0 or 1, so this counts the spawn points far enough left, whichever player
  // they belong to.
  for (auto& s : r.arena->spawns) deep += r.arena->world(s.cell).z <= kSinglePlayerMaxZ;
  EXPECT_GE(deep, 2);
  EXPECT_FALSE(check_single_player(*r.arena).has_value());

  // Its player-1 points stand at z = -6, too near the middle.
  ReadResult small = read_arena(replace(replace(kGood, ".1..a", "...1a"), ".1..b", "...1b"), "small.toml");
  // The arena still reads without errors: the single-player distance is not part of reading, only
  // of check_single_player(). Column index 3 gives z = (3 - 6) * 2 = -6, while the unchanged index
  // 1 gives -10, just on the limit.
  ASSERT_TRUE(small.ok());
  auto refusal = check_single_player(*small.arena);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_NE(refusal->message().find("small.toml:3: no player-1 spawn point at z <= -10"), std::string::npos)
      << refusal->message();
}

TEST(ArenaReader, MapReadsAsTheCameraShowsIt) {
  ReadResult r = read_arena(kGood, "dir/Small.toml");
  ASSERT_TRUE(r.ok()) << r.errors[0].message();
  const ArenaData& a = *r.arena;
  // The name comes from the file name without directory and extension, not from the title, which
  // is "test" here.
  EXPECT_EQ(a.name, "Small");
  EXPECT_EQ(a.rows(), 3);
  EXPECT_EQ(a.cols(), 13);
  EXPECT_EQ(a.map_line, 3);
  // Top-left is screen up-left: world -x, -z; the middle column is z = 0.
  EXPECT_EQ(a.world({0, 0}), rb::Vec3(-2, 0, -12));
  // Cells are 2 units apart: column 0 at z = -12 and column 6 at z = 0, row 0 at x = -2 and row 1
  // at x = 0.
  EXPECT_EQ(a.world({1, 6}), rb::Vec3(0, 0, 0));
  ASSERT_EQ(a.spawns.size(), 4u);
  EXPECT_EQ(a.spawns[0].player, 1);
  // Without a table, player 1 faces 0, towards higher columns, and player 2 faces 180, towards
  // lower ones, so each looks at the other half. Points are listed row by row, left to right,
  // which makes index 1 the first row's player-2 point.
  EXPECT_FLOAT_EQ(a.spawns[0].facing, 0);
  EXPECT_FLOAT_EQ(a.spawns[1].facing, 180);
  ASSERT_EQ(a.patrol.size(), 2u);
  EXPECT_EQ(a.patrol[0].letter, 'a');
  EXPECT_EQ(a.bonus_points.size(), 1u);
}

TEST(ArenaReader, SpawnTablesAddPointsAndSetFacings) {
  // Tall enough that a tank facing down or up the map has room ahead.
  std::string text = replace(kGood, ".............\n", ".............\n.............\n.............\n.............\n") +
                     "[[spawn]]\nplayer = 1\ncell = [1, 2]\nfacing = 90\n"
                     "[[spawn]]\nplayer = 2\ncell = [6, 10]\nfacing = 270\n";
  ReadResult r = read_arena(text, "f.toml");
  ASSERT_TRUE(r.ok()) << r.errors[0].message();
  // Four points from the map plus one: the table for cell [1, 2] lands on an existing map point
  // and only changes its facing, while [6, 10] is new. With six rows, 90 looks down from the first
  // row and 270 looks up from the last.
  ASSERT_EQ(r.arena->spawns.size(), 5u);
  EXPECT_FLOAT_EQ(r.arena->spawns[0].facing, 90);  // the map point at row 1, column 2
  EXPECT_EQ(r.arena->spawns[4].cell, (GridPos{5, 9}));
  EXPECT_FLOAT_EQ(r.arena->spawns[4].facing, 270);
}

TEST(ArenaReader, MiddleColumnBelongsToPlayerOne) {
  // Column 7 of 13 sits at z = 0.
  EXPECT_TRUE(read_arena(replace(kGood, ".............", "......1......"), "m.toml").ok());
  ReadResult r = read_arena(replace(kGood, ".............", "......2......"), "m.toml");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errors[0].message(), "m.toml:4: player-2 spawn point at row 2, column 7 is on the player-1 half (z <= 0)");
}

TEST(ArenaReader, GatesBecomeSlidingWalls) {
  std::string map = replace(kGood, ".............", "......A......");
  map = replace(map, ".1..b......2.", ".1..b.A....2.");
  // The offset is given in cells as rows, then columns. It is a distance, so unlike a cell
  // position it is not shifted by one when read.
  map += "[gate.A]\nend = [0, 2]\ntime = 2.5\n";
  // A single column of a gate is too thin a wall to read; the two-cell
  // passage rule does not apply to gates, which count as open ground.
  ReadResult r = read_arena(map, "g.toml");
  ASSERT_TRUE(r.ok()) << r.errors[0].message();
  ASSERT_EQ(r.arena->gates.size(), 1u);
  const Gate& g = r.arena->gates[0];
  // Both corners are inclusive and count from 0: the letter A fills column index 6 in rows 1 and
  // 2.
  EXPECT_EQ(g.min, (GridPos{1, 6}));
  EXPECT_EQ(g.max, (GridPos{2, 6}));
  EXPECT_EQ(g.offset, (GridPos{0, 2}));
  EXPECT_FLOAT_EQ(g.interval, 2.5f);
  // The table sets no speed, so this is the default.
  EXPECT_FLOAT_EQ(g.speed, 3.0f);
}

struct Broken {
  const char* what;
  std::string text;
  std::string expected;  // the whole first message
};

TEST(ArenaReader, BrokenFilesAreRefusedWithLineAndReason) {
  const std::string good = kGood;
  const Broken cases[] = {
      {"not TOML", "title = \"x\nmap = 3\n", "b.toml:1: not valid TOML"},
      {"no map", "title = \"x\"\n", "b.toml: there is no \"map\": the arena needs its maze"},
      {"map not a string", "map = 3\n", "b.toml:1: \"map\" must be a string"},
      {"unknown key", "size = 3\n" + good, "b.toml:1: unknown key \"size\""},
      {"cell out of range", "cell = 9\n" + good, "b.toml:1: \"cell\" is 9; it must be between 1 and 4"},
      {"cell not a number", "cell = \"big\"\n" + good, "b.toml:1: \"cell\" must be a number"},
      {"ragged row", replace(good, ".1..b......2.", ".1..b......2"),
       "b.toml:5: map row 3 is 12 characters wide; the first row is 13"},
      {"unknown character", replace(good, ".............", "......?......"),
       "b.toml:4: unknown map character '?' at row 2, column 7"},
      {"too small", "map = \"\"\"\n.1.2.\n\"\"\"\n", "b.toml:1: the map is 1 rows by 5 columns"},
      {"no player-2 point", replace(replace(good, "2.\n.....", "..\n....."), "......2.\n\"", "........\n\""),
       "b.toml:3: no spawn point for player 2"},
      {"no bonus", replace(good, "+", "."), "b.toml:3: no bonus point ('+')"},
      {"no patrol circuit", replace(good, "b", "."), "b.toml:3: a patrol circuit needs at least two points"},
      {"patrol letter twice", replace(good, "b", "a"), "b.toml:5: patrol point 'a' appears twice"},
      {"player-1 point on the right", replace(good, "...+..2.", "...+..1."),
       "b.toml:3: player-1 spawn point at row 1, column 12 is on the player-2 half (z > 0)"},
      {"narrow passage", replace(good, ".............", "####.########"),
       "b.toml:3: the passage at row 1, column 1 is narrower than 2 cells"},
      {"walled off", "map = \"\"\"\n.1..a...+.#........2.\n..........#..........\n.1..b.....#........2.\n\"\"\"\n",
       "b.toml:2: the point at row 1, column 20 cannot be reached from the first spawn point"},
      {"spawn entry inside a wall", replace(good, ".............", ".###.........") +
           "[[spawn]]\nplayer = 1\ncell = [2, 3]\n",
       "b.toml:9: spawn point at row 2, column 3 is inside a wall"},
      {"spawn entry off the map", good + "[[spawn]]\nplayer = 2\ncell = [9, 3]\n",
       "b.toml:9: spawn point at row 9, column 3 is outside the map"},
      {"spawn entry bad player", good + "[[spawn]]\nplayer = 3\ncell = [1, 3]\n",
       "b.toml:8: a spawn point needs \"player\" = 1 or 2"},
      {"gate without table", replace(good, ".............", "......A......"),
       "b.toml:4: sliding wall A has no [gate.A] table"},
      {"gate not rectangular", replace(replace(good, ".............", "......AA....."), ".1..b......2.", ".1..b.A....2.") +
           "[gate.A]\nend = [0, 2]\ntime = 2\n",
       "b.toml:4: sliding wall A is not a solid rectangle"},
      {"gate slides nowhere", replace(good, ".............", "......A......") + "[gate.A]\nend = [0, 0]\ntime = 2\n",
       "b.toml:8: gate A slides nowhere"},
      {"gate slides off", replace(good, ".............", "......A......") + "[gate.A]\nend = [0, 9]\ntime = 2\n",
       "b.toml:8: gate A would slide out of the map"},
      {"gate end at the most negative whole number",
       replace(good, ".............", "......A......") + "[gate.A]\nend = [-2, -9223372036854775808]\ntime = 2\n",
       "b.toml:8: \"end\" is far outside any map"},
      {"spawn cell at the most negative whole number", good + "[[spawn]]\nplayer = 1\ncell = [-9223372036854775808, 3]\n",
       "b.toml:9: \"cell\" is far outside any map"},
      {"spawn cell just past the map's limit", good + "[[spawn]]\nplayer = 1\ncell = [1, 1001]\n",
       "b.toml:9: \"cell\" is far outside any map"},
      {"gate without time", replace(good, ".............", "......A......") + "[gate.A]\nend = [0, 1]\n",
       "b.toml:7: gate A has no \"time\""},
      {"gate table without cells", good + "[gate.Q]\nend = [0, 1]\ntime = 2\n", "b.toml:7: gate Q has no cells in the map"},
  };
  for (const Broken& c : cases) {
    // Adds the case's name to a failure, as all cases share the same assertions.
    SCOPED_TRACE(c.what);
    ReadResult r = read_arena(c.text, "b.toml");
    EXPECT_FALSE(r.ok());
    // Must stop here when there is no error, since the next line reads errors[0]. It ends the
    // whole test, so later cases do not run.
    ASSERT_FALSE(r.errors.empty());
    // rfind with position 0 can match only at the start, so the message must begin with the
    // expected text but may go on after it.
    EXPECT_EQ(r.errors[0].message().rfind(c.expected, 0), 0u) << r.errors[0].message();
  }
}

TEST(ArenaReader, MissingAndOversizedFilesAreRefused) {
  ReadResult r = read_arena_file("/nonexistent/Level99.toml");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errors[0].message(), "/nonexistent/Level99.toml: cannot be opened");

  auto path = std::filesystem::temp_directory_path() / "rebound_big_arena.toml";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // '#' opens a TOML comment, so the text itself is no syntax error and the size is what gets it
    // refused.
    std::string junk(kMaxFileBytes + 10, '#');
    std::fwrite(junk.data(), 1, junk.size(), f);
    // Closing flushes the buffered bytes, so the file has its full size before it is read.
    std::fclose(f);
  }
  r = read_arena_file(path.string());
  // Removed before the assertions, so a failing one does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.errors[0].reason.find("larger than 64 KiB"), std::string::npos);
}

// A tank that starts nose to a wall shoots itself with its first shell and
// cannot drive off: every starting point needs open floor ahead.
TEST(ArenaReader, StartingPointsFacingANearWallAreRefused) {
  const std::string room = R"(map = """
.1..a.......+..2.
.................
.................
.................
.1..b..........2.
"""
)";
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // start of the first message; "" when accepted
  };
  // The look ahead follows the facing. From cell [3, 2], facing 180 leaves one column before the
  // border and facing 90 leaves two rows, and both are refused; facing 0 has fifteen columns ahead
  // and passes. The map's edge counts as a wall.
  const Case cases[] = {
      {"open lanes", room, ""},
      {"player 1 two cells from a wall", replace(room, ".1..a......", ".1.##a....."),
       "r.toml:2: spawn point at row 1, column 2 faces a wall"},
      {"player 2 one cell from a wall", replace(room, ".1..b..........2.", ".1..b.........#2."),
       "r.toml:6: spawn point at row 5, column 16 faces a wall"},
      {"a wall far enough ahead", replace(room, ".1..a.......+..2.", ".1...a..##..+..2."), ""},
      {"facing the border behind it", room + "[[spawn]]\nplayer = 1\ncell = [3, 2]\nfacing = 180\n",
       "r.toml:10: spawn point at row 3, column 2 faces a wall"},
      {"facing the near edge of the map", room + "[[spawn]]\nplayer = 1\ncell = [3, 2]\nfacing = 90\n",
       "r.toml:10: spawn point at row 3, column 2 faces a wall"},
      {"facing along the open row", room + "[[spawn]]\nplayer = 1\ncell = [3, 2]\nfacing = 0\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadResult r = read_arena(c.text, "r.toml");
    // An empty expectation means the arena must be accepted, so the refusal checks are skipped.
    if (c.expected.empty()) {
      EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0].message());
      continue;
    }
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.errors[0].message().rfind(c.expected, 0), 0u) << r.errors[0].message();
  }
}

namespace {

// An open arena as large as the shipped ones, so the match scene's own
// first-round points fall inside it; `cells` puts characters on it.
std::string full_size_arena(const std::vector<std::pair<GridPos, char>>& cells) {
  // With 31 columns the middle is index 15, so the spawn columns 1 and 29 mirror each other.
  std::vector<std::string> rows(17, std::string(31, '.'));
  rows[1][1] = rows[15][1] = '1';
  rows[1][29] = rows[15][29] = '2';
  rows[1][8] = 'a';
  rows[15][8] = 'b';
  rows[8][20] = '+';
  // Applied last, so a given cell overrides the standard points. Positions count from 0 and must
  // lie within 17 by 31, as the indexing has no bounds check.
  for (const auto& [p, ch] : cells) rows[p.row][p.col] = ch;
  std::string text = "map = \"\"\"\n";
  for (const auto& r : rows) text += r + "\n";
  return text + "\"\"\"\n";
}

}  // namespace

TEST(ArenaReader, TheFirstRoundPointsNeedOpenFloorAndRoomAhead) {
  // Round 1 starts at the match scene's points (row 6 on the left edge,
  // row 12 on the right edge), before the arena's own points take over.
  ReadResult open = read_arena(full_size_arena({}), "Open.toml");
  ASSERT_TRUE(open.ok()) << open.errors[0].message();
  EXPECT_TRUE(check_first_round(*open.arena).empty());

  ReadResult walled = read_arena(full_size_arena({{{5, 3}, '#'}, {{4, 3}, '#'}, {{5, 4}, '#'}, {{4, 4}, '#'}}),
                                 "Walled.toml");
  // Reading succeeds because the block leaves the arena's own points clear; only the first-round
  // check objects.
  ASSERT_TRUE(walled.ok()) << walled.errors[0].message();
  auto errors = check_first_round(*walled.arena);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message().rfind("Walled.toml:7: the first round's tank of player 1", 0), 0u)
      << errors[0].message();
  EXPECT_NE(errors[0].message().find("faces a wall"), std::string::npos) << errors[0].message();

  ReadResult blocked = read_arena(full_size_arena({{{11, 30}, '#'}, {{12, 30}, '#'}, {{11, 29}, '#'}, {{12, 29}, '#'}}),
                                  "Blocked.toml");
  ASSERT_TRUE(blocked.ok()) << blocked.errors[0].message();
  errors = check_first_round(*blocked.arena);
  // Only the first error is pinned down here; further ones are allowed, unlike the single error
  // required above.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].message().rfind("Blocked.toml:13: the first round's tank of player 2", 0), 0u)
      << errors[0].message();
  EXPECT_NE(errors[0].message().find("does not stand on open floor"), std::string::npos) << errors[0].message();
}

TEST(ArenaReader, EveryShippedArenaGivesEveryStartingTankRoom) {
  for (auto& entry : std::filesystem::directory_iterator(levels_dir())) {
    if (entry.path().extension() != ".toml") continue;
    ReadResult r = read_arena_file(entry.path().string());
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0].message());
    // ADD_FAILURE does not stop the test, so one run reports every cramped starting tank in all
    // the arenas.
    for (const ArenaError& e : check_first_round(*r.arena)) ADD_FAILURE() << e.message();
  }
}
