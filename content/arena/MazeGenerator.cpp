#include "content/arena/MazeGenerator.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "platform/core/Log.h"

namespace content::arena {

namespace {

// splitmix64: small, fast, the same everywhere.
class MazeRandom {
 public:
  explicit MazeRandom(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, n)
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(below(static_cast<int>(i)))]);
  }

 private:
  uint64_t state_;
};

// The rooms: six rows of two cells, ten columns of two cells (three at the
// two edges), with a wall line of one cell between neighbours.
constexpr int kRoomRows = 6, kRoomCols = 10;
constexpr std::array<int, kRoomRows> kRowStart = {0, 3, 6, 9, 12, 15};
constexpr std::array<int, kRoomRows> kRowSpan = {2, 2, 2, 2, 2, 2};
constexpr std::array<int, kRoomCols> kColStart = {0, 4, 7, 10, 13, 16, 19, 22, 25, 28};
constexpr std::array<int, kRoomCols> kColSpan = {3, 2, 2, 2, 2, 2, 2, 2, 2, 3};
// Of the walls the spanning tree leaves, this share comes down for loops.
constexpr int kLoopPercent = 30;
// Of the pillars left standing alone, this share stays as cover.
constexpr int kPillarPercent = 55;
constexpr int kSpawnsPerSide = 3;
constexpr int kBonusPoints = 5;
constexpr int kTorches = 4;

struct Room {
  int r, c;
};

class Carver {
 public:
  explicit Carver(ArenaData& a) : a_(a) {
    a_.grid.assign(kMazeRows, std::string(kMazeCols, '#'));
    for (int r = 0; r < kRoomRows; ++r)
      for (int c = 0; c < kRoomCols; ++c) fill(kRowStart[r], kColStart[c], kRowSpan[r], kColSpan[c], '.');
  }
  // The wall between two neighbouring rooms (one step right or down).
  void open_between(Room a, Room b) {
    if (a.r == b.r) {
      const int c = kColStart[std::min(a.c, b.c)] + kColSpan[std::min(a.c, b.c)];
      fill(kRowStart[a.r], c, kRowSpan[a.r], 1, '.');
    } else {
      const int r = kRowStart[std::min(a.r, b.r)] + kRowSpan[std::min(a.r, b.r)];
      fill(r, kColStart[a.c], 1, kColSpan[a.c], '.');
    }
  }
  bool is_open_between(Room a, Room b) const {
    if (a.r == b.r) return a_.grid[kRowStart[a.r]][kColStart[std::min(a.c, b.c)] + kColSpan[std::min(a.c, b.c)]] == '.';
    return a_.grid[kRowStart[std::min(a.r, b.r)] + kRowSpan[std::min(a.r, b.r)]][kColStart[a.c]] == '.';
  }
  // The post where four rooms meet, right of and below room (r, c).
  char& post(int r, int c) { return a_.grid[kRowStart[r] + kRowSpan[r]][kColStart[c] + kColSpan[c]]; }
  // Whether every wall round the post is down, so the post stands alone.
  bool post_alone(int r, int c) const {
    return is_open_between({r, c}, {r, c + 1}) && is_open_between({r + 1, c}, {r + 1, c + 1}) &&
           is_open_between({r, c}, {r + 1, c}) && is_open_between({r, c + 1}, {r + 1, c + 1});
  }
  // Four rooms opened into one hall.
  void open_hall(int r, int c) {
    open_between({r, c}, {r, c + 1});
    open_between({r + 1, c}, {r + 1, c + 1});
    open_between({r, c}, {r + 1, c});
    open_between({r, c + 1}, {r + 1, c + 1});
    post(r, c) = '.';
  }

 private:
  void fill(int r0, int c0, int rows, int cols, char ch) {
    for (int r = r0; r < r0 + rows; ++r)
      for (int c = c0; c < c0 + cols; ++c) a_.grid[r][c] = ch;
  }
  ArenaData& a_;
};

int room_index(Room p) { return p.r * kRoomCols + p.c; }

// A random spanning tree by the growing-tree walk (newest room first, now
// and then a random one): long corridors with side branches.
void spanning_tree(Carver& carve, MazeRandom& rng) {
  std::vector<char> in(kRoomRows * kRoomCols, 0);
  std::vector<Room> active{{rng.below(kRoomRows), rng.below(kRoomCols)}};
  in[room_index(active[0])] = 1;
  while (!active.empty()) {
    const size_t at = rng.chance(25) ? static_cast<size_t>(rng.below(static_cast<int>(active.size()))) : active.size() - 1;
    const Room p = active[at];
    std::vector<Room> next;
    const Room around[4] = {{p.r + 1, p.c}, {p.r - 1, p.c}, {p.r, p.c + 1}, {p.r, p.c - 1}};
    for (Room n : around)
      if (n.r >= 0 && n.c >= 0 && n.r < kRoomRows && n.c < kRoomCols && !in[room_index(n)]) next.push_back(n);
    if (next.empty()) {
      active.erase(active.begin() + static_cast<long>(at));
      continue;
    }
    const Room n = next[static_cast<size_t>(rng.below(static_cast<int>(next.size())))];
    carve.open_between(p, n);
    in[room_index(n)] = 1;
    active.push_back(n);
  }
}

void add_loops(Carver& carve, MazeRandom& rng) {
  for (int r = 0; r < kRoomRows; ++r)
    for (int c = 0; c < kRoomCols; ++c) {
      if (c + 1 < kRoomCols && !carve.is_open_between({r, c}, {r, c + 1}) && rng.chance(kLoopPercent))
        carve.open_between({r, c}, {r, c + 1});
      if (r + 1 < kRoomRows && !carve.is_open_between({r, c}, {r + 1, c}) && rng.chance(kLoopPercent))
        carve.open_between({r, c}, {r + 1, c});
    }
}

// Rooms joined to the rest by one opening only (bridges of the room graph,
// dead ends among them) get a second way round: the other walls of a square
// of four rooms holding that opening come down. Repeated until there is no
// such opening, so no single corridor decides a match.
std::vector<std::pair<Room, Room>> bridges(const Carver& carve) {
  const int n = kRoomRows * kRoomCols;
  std::vector<int> order(n, -1), low(n, 0);
  std::vector<std::pair<Room, Room>> out;
  int clock = 0;
  auto neighbours = [&](Room p) {
    std::vector<Room> v;
    const Room around[4] = {{p.r + 1, p.c}, {p.r - 1, p.c}, {p.r, p.c + 1}, {p.r, p.c - 1}};
    for (Room q : around)
      if (q.r >= 0 && q.c >= 0 && q.r < kRoomRows && q.c < kRoomCols && carve.is_open_between(p, q)) v.push_back(q);
    return v;
  };
  // Depth-first with an explicit stack (60 rooms; no recursion needed).
  struct Frame {
    Room room;
    int parent;
    std::vector<Room> next;
    size_t at = 0;
  };
  std::vector<Frame> stack;
  stack.push_back({{0, 0}, -1, neighbours({0, 0})});
  order[0] = low[0] = clock++;
  while (!stack.empty()) {
    Frame& f = stack.back();
    const int u = room_index(f.room);
    if (f.at < f.next.size()) {
      const Room q = f.next[f.at++];
      const int v = room_index(q);
      if (v == f.parent) continue;
      if (order[v] >= 0) {
        low[u] = std::min(low[u], order[v]);
        continue;
      }
      order[v] = low[v] = clock++;
      stack.push_back({q, u, neighbours(q)});
      continue;
    }
    const Frame done = f;
    stack.pop_back();
    if (stack.empty()) break;
    const int p = room_index(stack.back().room);
    low[p] = std::min(low[p], low[u]);
    if (low[u] > order[p]) out.push_back({stack.back().room, done.room});
  }
  return out;
}

void remove_bridges(Carver& carve, MazeRandom& rng) {
  for (int round = 0; round < kRoomRows * kRoomCols; ++round) {
    const auto found = bridges(carve);
    if (found.empty()) return;
    const auto [a, b] = found[static_cast<size_t>(rng.below(static_cast<int>(found.size())))];
    // The square of rooms on one side of the opening (the side that exists).
    const bool across = a.r == b.r;  // a left-right opening: squares above or below
    const int lim = across ? kRoomRows : kRoomCols;
    const int at = across ? a.r : a.c;
    int side = rng.chance(50) ? 1 : -1;
    if (at + side < 0 || at + side >= lim) side = -side;
    const Room a2 = across ? Room{a.r + side, a.c} : Room{a.r, a.c + side};
    const Room b2 = across ? Room{b.r + side, b.c} : Room{b.r, b.c + side};
    carve.open_between(a, a2);
    carve.open_between(b, b2);
    carve.open_between(a2, b2);
  }
}

// The facings a spawn point may have: toward +z, +x, -z, -x.
constexpr float kFacings[4] = {0, 90, 180, 270};

void place_spawns(ArenaData& a, MazeRandom& rng) {
  for (int side = 1; side <= 2; ++side) {
    struct Candidate {
      GridPos cell;
      float facing;
    };
    std::vector<Candidate> options;
    for (int r = 0; r < kRoomRows; ++r)
      for (int c = 0; c < kRoomCols; ++c) {
        const GridPos cell{kRowStart[r] + rng.below(kRowSpan[r]), kColStart[c] + rng.below(kColSpan[c])};
        const bool p1_half = a.world(cell).z <= 0;
        if (p1_half != (side == 1)) continue;
        for (float f : kFacings)
          if (has_room_ahead(a, cell, f)) options.push_back({cell, f});
      }
    rng.shuffle(options);
    std::vector<GridPos> used;
    for (const Candidate& o : options) {
      if (static_cast<int>(used.size()) == kSpawnsPerSide) break;
      if (std::find(used.begin(), used.end(), o.cell) != used.end()) continue;
      used.push_back(o.cell);
      a.spawns.push_back({side, o.cell, o.facing, 0});
      a.grid[o.cell.row][o.cell.col] = static_cast<char>('0' + side);
    }
  }
}

// Free floor cells (not a point already), one per room, in random order.
std::vector<GridPos> free_cells(const ArenaData& a, MazeRandom& rng) {
  std::vector<GridPos> out;
  for (int r = 0; r < kRoomRows; ++r)
    for (int c = 0; c < kRoomCols; ++c) {
      const GridPos p{kRowStart[r] + rng.below(kRowSpan[r]), kColStart[c] + rng.below(kColSpan[c])};
      if (a.at(p) == '.') out.push_back(p);
    }
  rng.shuffle(out);
  return out;
}

void place_points(ArenaData& a, MazeRandom& rng, Carver& carve) {
  std::vector<GridPos> cells = free_cells(a, rng);
  size_t next = 0;
  for (int i = 0; i < kBonusPoints && next < cells.size(); ++i, ++next) {
    a.bonus_points.push_back(cells[next]);
    a.grid[cells[next].row][cells[next].col] = '+';
  }
  // A patrol circuit for the computer tanks' rules of arenas; the duel's
  // tanks never walk it.
  for (char letter : {'a', 'b', 'c'}) {
    if (next >= cells.size()) break;
    a.patrol.push_back({letter, cells[next]});
    a.grid[cells[next].row][cells[next].col] = letter;
    ++next;
  }
  // Torches on some of the posts still standing, for the night.
  std::vector<GridPos> posts;
  for (int r = 0; r + 1 < kRoomRows; ++r)
    for (int c = 0; c + 1 < kRoomCols; ++c)
      if (carve.post(r, c) == '#') posts.push_back({kRowStart[r] + kRowSpan[r], kColStart[c] + kColSpan[c]});
  rng.shuffle(posts);
  for (int i = 0; i < kTorches && i < static_cast<int>(posts.size()); ++i) {
    a.torches.push_back(posts[static_cast<size_t>(i)]);
    a.grid[posts[static_cast<size_t>(i)].row][posts[static_cast<size_t>(i)].col] = '^';
  }
}

bool reachable(const ArenaData& a, GridPos from, GridPos to) {
  std::vector<char> seen(static_cast<size_t>(a.rows() * a.cols()), 0);
  std::deque<GridPos> todo{from};
  seen[static_cast<size_t>(from.row * a.cols() + from.col)] = 1;
  while (!todo.empty()) {
    const GridPos p = todo.front();
    todo.pop_front();
    if (p == to) return true;
    const GridPos next[4] = {{p.row + 1, p.col}, {p.row - 1, p.col}, {p.row, p.col + 1}, {p.row, p.col - 1}};
    for (GridPos n : next) {
      if (!a.inside(n) || ArenaData::solid(a.at(n))) continue;
      const size_t i = static_cast<size_t>(n.row * a.cols() + n.col);
      if (seen[i]) continue;
      seen[i] = 1;
      todo.push_back(n);
    }
  }
  return false;
}

}  // namespace

ArenaData maze_attempt(uint64_t seed) {
  ArenaData a;
  a.name = "Maze";
  a.file = "maze " + std::to_string(seed);
  a.title = "Maze";
  MazeRandom rng(seed);
  Carver carve(a);
  spanning_tree(carve, rng);
  add_loops(carve, rng);
  remove_bridges(carve, rng);
  // The first round's corners: player 1 on the left a third of the way
  // down, player 2 on the right a third of the way up.
  carve.open_hall(1, 0);
  carve.open_hall(3, kRoomCols - 2);
  for (int r = 0; r + 1 < kRoomRows; ++r)
    for (int c = 0; c + 1 < kRoomCols; ++c)
      if (carve.post(r, c) == '#' && carve.post_alone(r, c) && !rng.chance(kPillarPercent)) carve.post(r, c) = '.';
  place_spawns(a, rng);
  place_points(a, rng, carve);
  return a;
}

std::vector<ArenaError> check_maze(const ArenaData& a) {
  std::vector<ArenaError> errors = validate_arena(a);
  for (ArenaError& e : check_first_round(a)) errors.push_back(std::move(e));
  for (size_t i = 0; i < a.spawns.size(); ++i) {
    for (size_t j = i + 1; j < a.spawns.size(); ++j)
      if (!reachable(a, a.spawns[i].cell, a.spawns[j].cell))
        errors.push_back({a.file, 0, "two spawn points cannot reach each other"});
    for (const GridPos& b : a.bonus_points)
      if (!reachable(a, a.spawns[i].cell, b)) errors.push_back({a.file, 0, "a bonus point cannot be reached"});
  }
  return errors;
}

GeneratedMaze generate_maze(uint64_t seed) {
  GeneratedMaze out;
  out.seed = seed;
  std::vector<ArenaError> errors;
  for (int k = 0; k < kMaxMazeAttempts; ++k) {
    // Later attempts take the seeds after it in line.
    out.arena = maze_attempt(seed + static_cast<uint64_t>(k) * 0x632BE59BD9B4E019ull);
    out.attempts = k + 1;
    errors = check_maze(out.arena);
    if (errors.empty()) break;
  }
  for (const ArenaError& e : errors) rb::log::error("generated maze refused: ", e.message());
  for (const std::string& row : out.arena.grid)
    out.walls += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return ArenaData::solid(c); }));
  return out;
}

}  // namespace content::arena
