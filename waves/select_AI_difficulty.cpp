#include "waves/select_AI_difficulty.h"

void select_AI_difficulty::on_first_frame() {
  if (select_panel) select_panel->set_active(false);
}

void select_AI_difficulty::oc() {
  open = !open;
  if (select_panel) select_panel->set_active(open);
}

// The single-player match sets its own difficulty (always hard), so the
// menu's choice is not carried anywhere.
void select_AI_difficulty::select_dif(bool) {}
