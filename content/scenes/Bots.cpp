// --bots: every time a match scene loads, an autopilot takes the controls of
// the players asked for. It lives in the match scene, so a restart (the
// scene loaded again) gets fresh ones.
#include <vector>

#include "autopilot/Autopilot.h"
#include "common/GameNames.h"
#include "content/Registry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

std::vector<int> players_for(const std::string& bots) {
  if (bots == "1") return {1};
  if (bots == "2") return {2};
  if (bots == "both") return {1, 2};
  return {};
}

}  // namespace

void install_bots(const GameOptions& options) {
  const std::vector<int> players = players_for(options.bots);
  if (players.empty()) {
    if (!options.bots.empty()) rb::log::warn("--bots wants 1, 2 or both, not \"", options.bots, "\"; no autopilot");
    return;
  }
  rb::SceneManager::add_loaded_callback([players](rb::Scene& scene, rb::LoadMode mode) {
    if (mode != rb::LoadMode::Single) return;  // arenas load on top of the match
    // The duel has both players; single player has only player 1 to drive.
    const bool duel = scene.name() == scene_names::kTwoPlayer;
    if (!duel && scene.name() != scene_names::kOnePlayer) return;
    for (int n : players) {
      if (!duel && n != 1) continue;
      rb::GameObject& o = rb::GameObject::create("Autopilot P" + std::to_string(n));
      o.add_component<Autopilot>().player_number = n;
      rb::log::info("autopilot drives player ", n);
    }
  });
}

}  // namespace content
