/*
 * Holds two animators off from the first frame until main_up_animation enables them and shows the
 * settings panel; unset references are skipped.
 */
#include "menus/test_controller.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void test_controller::on_first_frame() {
  if (main_down) main_down->set_enabled(false);
  if (main_up) main_up->set_enabled(false);
}

void test_controller::main_up_animation() {
  if (main_down) main_down->set_enabled(true);
  if (main_up) main_up->set_enabled(true);
  if (setting_panel) setting_panel->set_active(true);
}
