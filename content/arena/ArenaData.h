#pragma once
// An arena as read from its file: the maze as a grid of map characters plus
// the markers and sliding walls placed on it. Nothing here touches the
// engine's scene; the builder turns it into objects.
//
// Map characters:
//   #  wall              .  floor
//   1  player-1 spawn    2  player-2 spawn
//   +  bonus point       a..z  patrol points, visited in letter order
//   ^  wall with a torch on top
//   %  planter: a solid spot dressed with the theme's decoration
//   A..Z  a sliding wall (all cells of one letter form one rectangle)
//
// The map reads as the match camera shows it: its top row is at world -x,
// its left column at world -z (the player-1 side).
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace content::arena {

struct GridPos {
  int row = 0;
  int col = 0;
  bool operator==(const GridPos&) const = default;
};

struct SpawnPoint {
  int player = 1;     // the side the map author meant it for
  GridPos cell;
  float facing = 0;   // yaw in degrees
  int line = 0;       // file line that placed it
};

struct PatrolPoint {
  char letter = 'a';
  GridPos cell;
};

struct Gate {
  char letter = 'A';
  GridPos min, max;         // the cells it covers, inclusive
  GridPos offset;           // where it slides to, in cells
  float interval = 4;       // seconds between slides
  float speed = 3;          // world units per second
  int line = 0;
};

struct ArenaData {
  std::string file;         // as given to the reader, for messages
  std::string name;         // scene name: the file name without ".toml"
  std::string title;
  float cell_size = 2;
  float wall_height = 2;
  float p1_facing = 0;      // toward the other side
  float p2_facing = 180;
  int map_line = 0;         // file line of the map's first row
  std::vector<std::string> grid;  // rows of map characters, all one width

  std::vector<SpawnPoint> spawns;
  std::vector<GridPos> bonus_points;
  std::vector<PatrolPoint> patrol;  // in visiting order
  std::vector<GridPos> torches;
  std::vector<GridPos> planters;
  std::vector<Gate> gates;

  int rows() const { return static_cast<int>(grid.size()); }
  int cols() const { return grid.empty() ? 0 : static_cast<int>(grid[0].size()); }
  bool inside(GridPos p) const { return p.row >= 0 && p.col >= 0 && p.row < rows() && p.col < cols(); }
  char at(GridPos p) const { return inside(p) ? grid[p.row][p.col] : '#'; }
  // The centre of a cell on the ground plane.
  rb::Vec3 world(GridPos p) const {
    return rb::Vec3((p.row - (rows() - 1) * 0.5f) * cell_size, 0, (p.col - (cols() - 1) * 0.5f) * cell_size);
  }
  int line_of_row(int row) const { return map_line + row; }
  // Solid for tanks: walls, torch walls, planters and gates where they start.
  static bool solid(char c) { return c == '#' || c == '^' || c == '%' || (c >= 'A' && c <= 'Z'); }
};

}  // namespace content::arena
