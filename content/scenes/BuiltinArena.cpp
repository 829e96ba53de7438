#include "content/scenes/BuiltinArena.h"

#include <memory>
#include <string>

#include "arena/scene_manager.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaReader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace content::scenes {

namespace {

// An open floor with four blocks and a centre wall: cover on both sides and
// bank shots round the middle.
constexpr const char* kArena = R"(title = "Built-in yard"
cell = 2.0
wall_height = 2.0
map = """
...............................
.1...........a...+...........2.
...............................
....##...................##....
....##.......................2.
.1.............###.............
..+............................
...........b.........c.........
.1.............###.......+.....
...............................
.1..........................2..
....##...................##....
....##...................##....
.....................d.........
.1.......+...................2.
...............................
...............................
"""
)";

}  // namespace

bool register_builtin_arena_if_none() {
  if (!arena::catalog().empty()) return false;
  arena::ReadResult read = arena::read_arena(kArena, std::string(kBuiltinArenaName) + ".toml");
  if (read.ok())
    for (auto& e : arena::check_first_round(*read.arena)) read.errors.push_back(std::move(e));
  if (!read.errors.empty()) {
    // Only an edit of the text above can get here.
    for (const auto& e : read.errors) rb::log::error("built-in arena: ", e.message());
    return false;
  }
  rb::log::warn("no arena file was accepted; the duel plays the built-in arena");
  auto data = std::make_shared<const arena::ArenaData>(std::move(*read.arena));
  rb::SceneManager::register_scene(kBuiltinArenaName, [data](rb::Scene&) { arena::build_arena(*data); });
  // The loader asks before each load; this arena is the one it may take.
  scene_manager::playable = [](const std::string& name, bool) { return name == kBuiltinArenaName; };
  return true;
}

}  // namespace content::scenes
