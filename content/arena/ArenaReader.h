#pragma once
// Reads an arena file: TOML with the maze as an ASCII map. Anything wrong is
// refused with the file, the line and the reason; nothing here throws.
//
//   title = "Open hall"           # optional
//   cell = 2.0                    # world units per map character, 1 to 4
//   wall_height = 2.0             # 0.5 to 6
//   p1_facing = 0                 # yaw of the map's player-1 points
//   p2_facing = 180
//   map = """
//   #########
//   #1..+..2#
//   #########
//   """
//   [gate.A]                      # one table per sliding-wall letter
//   end = [0, 3]                  # rows, columns it slides by
//   time = 4.0                    # seconds between slides
//   speed = 3.0                   # optional, world units per second
//   [[spawn]]                     # extra spawn points, or a facing for a map point
//   player = 1
//   cell = [3, 4]                 # row, column
//   facing = 90
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/arena/ArenaData.h"

namespace content::arena {

struct ArenaError {
  std::string file;
  int line = 0;          // 0: the file as a whole
  std::string reason;
  // "file:line: reason", the form editors jump to.
  std::string message() const;
};

struct ReadResult {
  std::optional<ArenaData> arena;  // set only when there are no errors
  std::vector<ArenaError> errors;
  bool ok() const { return arena.has_value(); }
};

inline constexpr size_t kMaxFileBytes = 64 * 1024;
inline constexpr int kMinRows = 3, kMaxRows = 40;
inline constexpr int kMinCols = 5, kMaxCols = 80;

// Parses and validates. `file` is only used in messages and for the name.
ReadResult read_arena(std::string_view text, const std::string& file);
// Reads the file from disk first; a missing or oversized file is an error.
ReadResult read_arena_file(const std::string& path);

// The checks that need the whole arena: sides, spawn points in walls,
// counts, reachability. `read_arena` runs them; tests call them directly.
std::vector<ArenaError> validate_arena(const ArenaData& a);

// Round 1 of a duel starts at the match scene's own two points, before the
// arena's spawn points take over: each must be open floor in the arena with
// the same room ahead as a spawn point. Empty when the arena is fit.
std::vector<ArenaError> check_first_round(const ArenaData& a);

// Whether a tank on `cell` facing `yaw` degrees has the open floor in front
// of it that every spawn point needs.
bool has_room_ahead(const ArenaData& a, GridPos cell, float yaw);

// The single-player mode puts player 1 only on points with z <= -10.
inline constexpr float kSinglePlayerMaxZ = -10.0f;
std::optional<ArenaError> check_single_player(const ArenaData& a);

}  // namespace content::arena
