/*
 * Keeps the requested scene name while the fade-out plays, and shows the loading text only once it
 * has ended.
 */
#include "arena/LevelChanger.h"

#include "platform/core/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

void LevelChanger::on_first_frame() {
  if (loading) loading->game_object().set_active(false);
}

void LevelChanger::FadeToLevel(const std::string& levelIndex) {
  level_name = levelIndex;
  if (animator) animator->set_trigger("FadeOut");
  else rb::log::error("LevelChanger: no fade animator; \"", levelIndex, "\" is never loaded");
}

// Reads the name at this moment, so a later FadeToLevel during the fade replaces the target.
void LevelChanger::OnFadeComplete() {
  if (loading) loading->game_object().set_active(true);
  rb::SceneManager::load_scene(level_name, rb::LoadMode::Single);
}
