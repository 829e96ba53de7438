/*
 * Hands a button's scene name to the LevelChanger, translating the main menu's name on the way;
 * without a LevelChanger it only logs.
 */
#include "arena/redirect_scence.h"

#include "arena/LevelChanger.h"
#include "common/GameNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void redirect_scence::redirect(const std::string& scence_name) {
  if (!load) {
    rb::log::error("redirect_scence: no LevelChanger to go to \"", scence_name, "\"");
    return;
  }
  load->FadeToLevel(scence_name == scene_names::kMainMenu ? scene_names::kMobilMenu : scence_name);
}
