#include "content/Registry.h"

#include "platform/core/Scene.h"

namespace content {

void register_arena_scenes() {
  // The start-up scene is empty until the menu scene exists.
  rb::SceneManager::register_scene(kStartupScene, [](rb::Scene&) {});
}

}  // namespace content
