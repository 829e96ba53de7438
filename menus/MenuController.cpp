/*
 * Shows and hides the settings panel, doing nothing when none is set.
 */
#include "menus/MenuController.h"

#include "platform/core/GameObject.h"

void MenuController::ShowSetting() {
  if (settingPanel) settingPanel->set_active(true);
}

void MenuController::HideSetting() {
  if (settingPanel) settingPanel->set_active(false);
}
