/*
 * Replaces the loaded scenes with the main menu on its first frame.
 */
#include "arena/enter_redirect.h"

#include "common/GameNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void enter_redirect::on_first_frame() { rb::SceneManager::load_scene(scene_names::kMobilMenu, rb::LoadMode::Single); }
