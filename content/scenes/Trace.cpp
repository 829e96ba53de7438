// --trace SECONDS: every match scene that loads gets a tracer writing
// "snapshot" events at that interval.
#include "common/GameNames.h"
#include "content/Registry.h"
#include "match/MatchTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content {

void install_trace(const GameOptions& options) {
  if (options.trace <= 0) return;
  const float interval = static_cast<float>(options.trace);
  rb::SceneManager::add_loaded_callback([interval](rb::Scene& scene, rb::LoadMode mode) {
    if (mode != rb::LoadMode::Single) return;  // arenas load on top of the match
    if (scene.name() != scene_names::kTwoPlayer && scene.name() != scene_names::kOnePlayer) return;
    rb::GameObject::create("Trace").add_component<Complete::MatchTrace>().interval = interval;
  });
}

}  // namespace content
