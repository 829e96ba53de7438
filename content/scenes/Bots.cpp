// Autopilots in the match scenes. --bots: every time a match scene loads,
// an autopilot takes the controls of the players asked for. The stored
// choice of the 2 PLAYERS page: the computer drives player 2 of a duel at
// the stored skill (unless --bots already drives it). They live in the match
// scene, so a restart (the scene loaded again) gets fresh ones.
#include <optional>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/ComputerSkill.h"
#include "common/GameNames.h"
#include "common/StoredChoice.h"
#include "content/Registry.h"
#include "platform/core/EventLog.h"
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

Autopilot& make_autopilot(int player, std::optional<int> skill) {
  rb::GameObject& o = rb::GameObject::create("Autopilot P" + std::to_string(player));
  Autopilot& a = o.add_component<Autopilot>();
  a.player_number = player;
  if (skill) computer_skill::apply(a, *skill);
  return a;
}

// Online, only this side's player may have an autopilot, whatever --bots
// and the stored computer player say: the other tank is the other side's.
std::optional<int> g_online_driver;  // 0: nobody; none: not online

}  // namespace

void set_online_driver(std::optional<int> player) { g_online_driver = player; }
bool online_match() { return g_online_driver.has_value(); }

void install_bots(const GameOptions& options) {
  const std::vector<int> players = players_for(options.bots);
  if (players.empty() && !options.bots.empty())
    rb::log::warn("--bots wants 1, 2 or both, not \"", options.bots, "\"; no autopilot");
  std::optional<int> skill = computer_skill::parse(options.bot_skill);
  if (!skill && !options.bot_skill.empty())
    rb::log::warn("--bot-skill wants beginner, 1, 2 or 3, not \"", options.bot_skill, "\"; full strength");
  rb::SceneManager::add_loaded_callback([players, skill](rb::Scene& scene, rb::LoadMode mode) {
    if (mode != rb::LoadMode::Single) return;  // arenas load on top of the match
    // The duel has both players; single player has only player 1 to drive.
    const bool duel = scene.name() == scene_names::kTwoPlayer;
    if (!duel && scene.name() != scene_names::kOnePlayer) return;
    if (g_online_driver) {
      if (duel && *g_online_driver) {
        make_autopilot(*g_online_driver, skill);
        rb::log::info("autopilot drives player ", *g_online_driver);
      }
      return;
    }
    bool p2_driven = false;
    for (int n : players) {
      if (!duel && n != 1) continue;
      make_autopilot(n, skill);
      p2_driven |= n == 2;
      rb::log::info("autopilot drives player ", n);
    }
    if (duel && !p2_driven && stored_choice::read(store_keys::kP2Computer, 0, 1, 0) == 1) {
      const int level = computer_skill::stored();
      make_autopilot(2, level).sole_driver = true;
      rb::log::info("the computer plays player 2 at skill ", level);
      rb::EventLog::emit("computer_player", {{"player", 2}, {"skill", level}});
    }
  });
}

}  // namespace content
