// The whole-arena checks: what must hold for a match to be playable at all.
#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

#include "content/arena/ArenaReader.h"
#include "content/scenes/MatchSpawns.h"

namespace content::arena {

namespace {

// The tank's body, and the open floor it needs in front of it at the start:
// nearer a wall, its first shell comes straight back into it and it cannot
// drive off before it is hit.
constexpr float kTankLength = 2.1f;
constexpr float kTankWidth = 1.8f;
constexpr float kMinOpenAhead = 2 * kTankLength;
// Half the tank's footprint, with room to turn on the spot.
constexpr float kTankClearance = 1.5f;

GridPos cell_at(const ArenaData& a, rb::Vec3 p) {
  return {static_cast<int>(std::lround(p.x / a.cell_size + (a.rows() - 1) * 0.5f)),
          static_cast<int>(std::lround(p.z / a.cell_size + (a.cols() - 1) * 0.5f))};
}

// Open floor between the front of a tank at `p` facing `yaw` degrees and
// the first solid cell (or the map's edge) its body would drive into,
// looked for up to `limit`.
float open_ahead(const ArenaData& a, rb::Vec3 p, float yaw, float limit) {
  const float rad = yaw * 3.14159265f / 180.0f;
  const rb::Vec3 forward(std::sin(rad), 0, std::cos(rad));
  const rb::Vec3 right(std::cos(rad), 0, -std::sin(rad));
  constexpr float kStep = 0.02f;
  const float front = kTankLength / 2;
  for (float d = front; d < front + limit; d += kStep) {
    // Both sides and the middle: cells are at least a unit wide, so none
    // slips between these.
    for (float side : {-kTankWidth / 2, 0.0f, kTankWidth / 2})
      if (ArenaData::solid(a.at(cell_at(a, p + forward * d + right * side)))) return d - front;
  }
  return limit;
}

std::string room_ahead_problem(const ArenaData& a, rb::Vec3 p, float yaw) {
  const float open = open_ahead(a, p, yaw, kMinOpenAhead);
  if (open >= kMinOpenAhead) return "";
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "faces a wall " << open << " units ahead; a tank needs " << kMinOpenAhead
    << " units of open floor in front of it";
  return s.str();
}

// Two agent radii plus a margin: narrower passages jam the crowd and
// scrape tanks along both walls.
constexpr float kMinPassage = 3.5f;

std::string where(GridPos p) {
  std::ostringstream s;
  s << "row " << p.row + 1 << ", column " << p.col + 1;
  return s.str();
}

// Sliding walls move, so their cells count as open ground here.
bool passable(const ArenaData& a, GridPos p) {
  if (!a.inside(p)) return false;
  const char c = a.at(p);
  return !ArenaData::solid(c) || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::vector<ArenaError> validate_arena(const ArenaData& a) {
  std::vector<ArenaError> errors;
  auto fail = [&](int line, std::string reason) { errors.push_back({a.file, line, std::move(reason)}); };
  if (a.rows() == 0) {
    fail(a.map_line, "the map is empty");
    return errors;
  }

  int side_count[3] = {0, 0, 0};
  for (const SpawnPoint& s : a.spawns) {
    if (!a.inside(s.cell) || ArenaData::solid(a.at(s.cell))) {
      fail(s.line, "spawn point at " + where(s.cell) + " is inside a wall");
      continue;
    }
    const bool p1_side = a.world(s.cell).z <= 0;
    if (s.player == 1 && !p1_side) fail(s.line, "player-1 spawn point at " + where(s.cell) + " is on the player-2 half (z > 0)");
    else if (s.player == 2 && p1_side) fail(s.line, "player-2 spawn point at " + where(s.cell) + " is on the player-1 half (z <= 0)");
    else ++side_count[s.player];
    if (std::string why = room_ahead_problem(a, a.world(s.cell), s.facing); !why.empty())
      fail(s.line, "spawn point at " + where(s.cell) + " " + why);
  }
  if (side_count[1] == 0) fail(a.map_line, "no spawn point for player 1 ('1' on the left half)");
  if (side_count[2] == 0) fail(a.map_line, "no spawn point for player 2 ('2' on the right half)");
  if (a.bonus_points.empty()) fail(a.map_line, "no bonus point ('+')");
  if (a.patrol.size() < 2) fail(a.map_line, "a patrol circuit needs at least two points ('a', 'b', ...)");

  // Every floor cell must sit in a k-by-k block of open cells.
  const int k = std::max(1, static_cast<int>(std::ceil(kMinPassage / a.cell_size - 1e-4f)));
  int narrow = 0;
  for (int r = 0; r < a.rows() && narrow < 3; ++r) {
    for (int c = 0; c < a.cols() && narrow < 3; ++c) {
      if (!passable(a, {r, c})) continue;
      bool roomy = false;
      for (int r0 = r - k + 1; r0 <= r && !roomy; ++r0) {
        for (int c0 = c - k + 1; c0 <= c && !roomy; ++c0) {
          bool all = true;
          for (int dr = 0; dr < k && all; ++dr)
            for (int dc = 0; dc < k && all; ++dc) all = passable(a, {r0 + dr, c0 + dc});
          roomy = all;
        }
      }
      if (!roomy) {
        std::ostringstream s;
        s << "the passage at " << where({r, c}) << " is narrower than " << k << " cells; tanks need "
          << kMinPassage << " units";
        fail(a.line_of_row(r), s.str());
        ++narrow;
      }
    }
  }

  // Everything a tank must reach lies in one connected region.
  std::vector<GridPos> targets;
  for (auto& s : a.spawns) targets.push_back(s.cell);
  for (auto& b : a.bonus_points) targets.push_back(b);
  for (auto& p : a.patrol) targets.push_back(p.cell);
  if (!targets.empty() && passable(a, targets.front())) {
    std::vector<char> seen(static_cast<size_t>(a.rows() * a.cols()), 0);
    std::deque<GridPos> todo{targets.front()};
    seen[targets.front().row * a.cols() + targets.front().col] = 1;
    while (!todo.empty()) {
      GridPos p = todo.front();
      todo.pop_front();
      const GridPos next[4] = {{p.row + 1, p.col}, {p.row - 1, p.col}, {p.row, p.col + 1}, {p.row, p.col - 1}};
      for (GridPos n : next) {
        if (!passable(a, n) || seen[n.row * a.cols() + n.col]) continue;
        seen[n.row * a.cols() + n.col] = 1;
        todo.push_back(n);
      }
    }
    int cut = 0;
    for (GridPos t : targets) {
      if (passable(a, t) && !seen[t.row * a.cols() + t.col] && cut++ < 3)
        fail(a.line_of_row(t.row), "the point at " + where(t) + " cannot be reached from the first spawn point");
    }
  }
  return errors;
}

std::vector<ArenaError> check_first_round(const ArenaData& a) {
  std::vector<ArenaError> errors;
  if (a.rows() == 0) return errors;
  for (int side = 1; side <= 2; ++side) {
    const scenes::SpawnPlace& at = scenes::kMatchSpawns[side - 1];
    const GridPos cell = cell_at(a, at.position);
    std::ostringstream who;
    who << "the first round's tank of player " << side << " at (" << at.position.x << ", " << at.position.z << ")";
    const int line = a.line_of_row(std::clamp(cell.row, 0, a.rows() - 1));
    bool on_floor = a.inside(cell);
    const float reach = a.cell_size / 2 + kTankClearance;
    for (int r = 0; r < a.rows() && on_floor; ++r)
      for (int c = 0; c < a.cols() && on_floor; ++c) {
        const rb::Vec3 w = a.world({r, c});
        if (ArenaData::solid(a.at({r, c})) && std::abs(w.x - at.position.x) < reach &&
            std::abs(w.z - at.position.z) < reach)
          on_floor = false;
      }
    if (!on_floor) {
      errors.push_back({a.file, line, who.str() + " does not stand on open floor"});
      continue;
    }
    if (std::string why = room_ahead_problem(a, at.position, at.yaw); !why.empty())
      errors.push_back({a.file, line, who.str() + " " + why});
  }
  return errors;
}

bool has_room_ahead(const ArenaData& a, GridPos cell, float yaw) {
  return room_ahead_problem(a, a.world(cell), yaw).empty();
}

std::optional<ArenaError> check_single_player(const ArenaData& a) {
  for (const SpawnPoint& s : a.spawns)
    if (s.player == 1 && a.world(s.cell).z <= kSinglePlayerMaxZ) return std::nullopt;
  std::ostringstream reason;
  reason << "no player-1 spawn point at z <= " << kSinglePlayerMaxZ
         << ", where the single-player mode places the player";
  return ArenaError{a.file, a.map_line, reason.str()};
}

}  // namespace content::arena
