#include "arena/redirect_scence.h"

#include "platform/core/GameObject.h"
#include "arena/LevelChanger.h"
#include "platform/core/Log.h"

void redirect_scence::redirect(const std::string& scence_name) {
  if (!load) {
    rb::log::error("redirect_scence: no LevelChanger to go to \"", scence_name, "\"");
    return;
  }
  load->FadeToLevel(scence_name == "MainMenu" ? "MobilMenu" : scence_name);
}
