#include "arena/scene_manager.h"

#include "common/GameNames.h"
#include "platform/core/GameObject.h"
#include <vector>

#include "arena/NightLight.h"
#include "arena/scence_type.h"
#include "common/MatchState.h"
#include "common/StoredChoice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"

rb::Ref<scene_manager> scene_manager::manager;
scene_manager::ArenaCheck scene_manager::playable;

namespace {
constexpr int kFirstDuelArena = 2;
// Values of the stored arena set.
constexpr int kHandMade = 0, kMixed = 1, kGenerated = 2;
}  // namespace

void scene_manager::on_created() {
  manager = this;
  show_loading(true);
  get_random();
  Load(load_scene_name);
}

void scene_manager::on_first_frame() {
  if (Complete::MatchState::manager) Complete::MatchState::manager->start_spawn();
  else rb::log::error("scene_manager: the match scene has no GameManager");
  tint_logo(rb::Store::get_int(store_keys::kNightMode) != 0);
}

// The callback captures this, so it must not outlive the component; a handle of 0 means none is
// registered.
void scene_manager::on_destroyed() {
  if (loaded_callback_) rb::SceneManager::remove_loaded_callback(loaded_callback_);
  loaded_callback_ = 0;
}

void scene_manager::get_random() {
  const bool single = rb::SceneManager::active_scene_name() == scene_names::kOnePlayer;
  if (single) {
    load_scene_name = scene_names::kSinglePlayerArena;
  } else {
    // The stored arena set: the hand-made ones, those and the generated maze
    // as one more draw among them, or the maze alone.
    const int set = stored_choice::read(store_keys::kArenaSet, kHandMade, kGenerated, kHandMade);
    if (set == kGenerated) {
      load_scene_name = scene_names::kGeneratedArena;
    } else {
      const int last = set == kMixed ? level_count + 1 : level_count;
      const int n = rb::Random::range_int(kFirstDuelArena, last + 1);
      load_scene_name = n > level_count ? std::string(scene_names::kGeneratedArena) : scene_names::level(n);
    }
  }
  if (is_playable(load_scene_name, single)) return;
  // A refused arena file must not stop the match, nor may a fresh draw
  // repeat for ever: one draw among the arenas that are playable.
  const std::string other = replacement(load_scene_name, single);
  if (other.empty()) {
    rb::log::error("scene_manager: no arena is playable", single ? " in the single-player mode" : "",
                   "; \"", load_scene_name, "\" was refused");
    return;
  }
  rb::log::warn("scene_manager: \"", load_scene_name, "\" is not playable", single ? " in the single-player mode" : "",
                "; loading \"", other, "\" instead");
  load_scene_name = other;
}

bool scene_manager::is_playable(const std::string& name, bool single_player) const {
  // The scene must be registered before the installed check is asked about it.
  if (!rb::SceneManager::has_scene(name)) return false;
  return !playable || playable(name, single_player);
}

std::string scene_manager::replacement(const std::string& refused, bool single_player) const {
  std::vector<std::string> options;
  for (int n = kFirstDuelArena; n <= level_count; ++n) {
    std::string name = scene_names::level(n);
    // Listing the candidates first keeps the draw even and bounded: with levels 2 to 10 and
    // "Level4" refused, at most eight remain.
    if (name != refused && is_playable(name, single_player)) options.push_back(std::move(name));
  }
  if (options.empty()) return {};
  return options[static_cast<size_t>(rb::Random::range_int(0, static_cast<int>(options.size())))];
}

void scene_manager::Load(const std::string& roomName) {
  // Drops a callback still waiting from an earlier Load(), so one arrival cannot start
  // MoveAfterLoad() twice.
  if (loaded_callback_) rb::SceneManager::remove_loaded_callback(loaded_callback_);
  // Registered before the load begins, so the arena's arrival cannot be missed.
  loaded_callback_ = rb::SceneManager::add_loaded_callback(
      [this](rb::Scene& scene, rb::LoadMode mode) { SceneManager_sceneLoaded(scene, mode); });
  AO = rb::SceneManager::load_scene_async(roomName, rb::LoadMode::Additive);
}

void scene_manager::SceneManager_sceneLoaded(rb::Scene& scene, rb::LoadMode) {
  // Registered while the match scene itself is still loading, the callback
  // also hears of that scene; it waits for the arena. The sun then gets the
  // loader's values first and the arena theme's stored setting last, on the
  // first arena as on every later one.
  if (&scene == transform().root().game_object().scene()) return;
  // One arrival per Load() is enough; clearing the handle also keeps on_destroyed() and the next
  // Load() from removing it again.
  rb::SceneManager::remove_loaded_callback(loaded_callback_);
  loaded_callback_ = 0;
  start_sequence(MoveAfterLoad());
}

rb::Task scene_manager::MoveAfterLoad() {
  // The loaded callback may come before the operation reports done, so the overlay stays until it
  // does; a null AO counts as finished.
  co_await rb::wait_until([this] { return !AO || AO->done; });
  show_loading(false);
  if (scence_type::theme && scence_type::theme->directional_light)
    scence_type::theme->directional_light->transform().set_euler_angles(night_mode ? kNightSun : kDaySun);
  tint_logo(night_mode);
}

void scene_manager::clear_scene() {
  show_loading(true);
  // Unloads by the name still in load_scene_name, so this must run before get_scene() overwrites
  // it with the next draw.
  rb::SceneManager::unload_scene_async(load_scene_name);
}

void scene_manager::get_scene() {
  show_loading(true);
  get_random();
  Load(load_scene_name);
}

void scene_manager::light_open_close() {
  night_mode = !night_mode;
  rb::Store::set_int(store_keys::kNightMode, night_mode ? 1 : 0);
}

void scene_manager::show_loading(bool on) {
  if (loading_panel) loading_panel->game_object().set_active(on);
}

void scene_manager::tint_logo(bool dim) {
  if (two_logo) two_logo->color = dim ? rb::Color(0.5f, 0.5f, 0.5f, 1) : rb::Color(1, 1, 1, 1);
}
