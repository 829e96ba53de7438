#include "arena/enter_redirect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void enter_redirect::on_first_frame() { rb::SceneManager::load_scene("MobilMenu", rb::LoadMode::Single); }
