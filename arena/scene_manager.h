#pragma once
// Loads the arena of a match on top of the match scene: "Level6" in single
// player, a random "Level2" to "Level10" in the duel (or, as the stored
// arena set asks, the generated "Maze" as one more of them, or only it). The loading overlay is
// shown from the start of every load until the arena is in. Between rounds
// that had no match winner the match controller calls clear_scene() and
// get_scene() to exchange the arena.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

namespace rb {
class Image;
}

class scene_manager : public rb::Component {
 public:
  static rb::Ref<scene_manager> manager;
  std::string load_scene_name;
  rb::Ref<rb::Image> loading_panel;
  std::shared_ptr<rb::AsyncOperation> AO;
  int level_count = 10;
  // Only light_open_close() changes it; the stored setting is read elsewhere.
  bool night_mode = false;
  rb::Ref<rb::Image> two_logo;

  // Whether an arena may be played (in the single-player mode when the flag
  // is set). The game's content installs it from the arena files it
  // accepted; without one every registered scene counts.
  using ArenaCheck = std::function<bool(const std::string& name, bool single_player)>;
  static ArenaCheck playable;

  // Picks the next arena into load_scene_name.
  void get_random();
  void Load(const std::string& roomName);
  // At a round end: overlay on, the current arena unloading.
  void clear_scene();
  // Right after clear_scene(): a new arena (possibly the same one) loading.
  void get_scene();

  // After the match controller: its created and first-frame steps must have
  // run when start_spawn() is called.
  int execution_order() const override { return 100; }

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_destroyed() override;

 private:
  void SceneManager_sceneLoaded(rb::Scene& scene, rb::LoadMode mode);
  rb::Task MoveAfterLoad();
  // Flips the manager's own night flag and stores it; no control calls it.
  void light_open_close();
  bool is_playable(const std::string& name, bool single_player) const;
  // When the drawn arena was refused: another playable one, or "".
  std::string replacement(const std::string& refused, bool single_player) const;
  void show_loading(bool on);
  void tint_logo(bool dim);

  int loaded_callback_ = 0;
};
