// The start-up scene and one scene per accepted arena file, named after the
// file.
#include <cstdlib>
#include <string>

#include "arena/enter_redirect.h"
#include "arena/scene_manager.h"
#include "common/GameNames.h"
#include "content/Registry.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/MazeScene.h"
#include "content/arena/ViewScene.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

void build_startup(rb::Scene&) { rb::GameObject::create("Enter").add_component<enter_redirect>(); }

}  // namespace

// Registration only stores builders under names. No arena is built here; each lambda does its work
// when its scene loads.
void register_arena_scenes() {
  rb::SceneManager::register_scene(kStartupScene, build_startup);

  const std::string dir = arena::levels_dir();
  // Fills the catalog that both loops below walk, so it has to come before them.
  const int refused = arena::load_catalog(dir);
  if (refused > 0) rb::log::warn(refused, " arena file(s) refused; the others are played");
  rb::EventList names;
  for (const auto& entry : arena::catalog()) names.push_back(entry.first);
  rb::EventLog::emit("arenas", {{"folder", dir}, {"names", names}, {"refused", refused}});
  for (const auto& [name, entry] : arena::catalog()) {
    // A plain copy for the lambda to own: it runs long after this loop's variables are gone.
    const std::string arena_name = name;
    rb::SceneManager::register_scene(arena_name, [arena_name](rb::Scene&) {
      // The entry is looked up by name at load time instead of keeping a pointer to it; if the
      // name is not found, nothing is built.
      if (const arena::CatalogEntry* e = arena::find_arena(arena_name)) arena::build_arena(e->data);
    });
    arena::register_view_scene(arena_name);
  }
  // The duel's generated maze: a fresh one from the match's random numbers
  // each time it loads.
  rb::SceneManager::register_scene(scene_names::kGeneratedArena, [](rb::Scene&) { arena::build_generated_arena(); });
  arena::register_view_scene(scene_names::kGeneratedArena, [] { arena::build_generated_arena(); });
  scene_manager::playable = [](const std::string& name, bool single_player) {
    // A generated maze is accepted for duels only: its checks never ask for a player-1 point at z
    // <= -10, which single-player mode needs.
    if (name == scene_names::kGeneratedArena) return !single_player;
    return arena::arena_playable(name, single_player);
  };
}

}  // namespace content
