#include "content/Content.h"

#include "platform/core/Scene.h"

namespace content {

void register_content(const GameOptions&) {
  // The start-up scene is empty until the menus exist.
  rb::SceneManager::register_scene(kStartupScene, [](rb::Scene&) {});
}

}  // namespace content
