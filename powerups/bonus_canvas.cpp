/*
 * Switches two sets of icons, one per player, by hiding a player's whole set before showing one,
 * so two kinds never show together. Pickups reach it through the static bc, which is set on
 * creation; show_kind takes the kind as a plain number and ends in the same get_bonus. Each frame
 * it also reads the match state and switches its own object off once the display is no longer
 * wanted.
 */
#include "powerups/bonus_canvas.h"

#include "common/MatchState.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"

using bullet_types = Complete::TankShooting::bullet_types;

rb::Ref<bonus_canvas> bonus_canvas::bc;

namespace {
void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
}  // namespace

void bonus_canvas::on_created() {
  bc = this;
  instance = this;
}

// Each pointer is cleared only if it still names this object: a newer canvas may already have
// taken it over.
void bonus_canvas::on_destroyed() {
  if (bc.get() == this) bc = nullptr;
  if (instance.get() == this) instance = nullptr;
}

void bonus_canvas::show_kind(int32_t kind, int player_number) {
  get_bonus(static_cast<bullet_types>(kind), player_number);
}

// The stored colours are read once, here; a colour stored later does not reach the models through
// this class.
void bonus_canvas::on_first_frame() {
  p1.colors = Complete::stored_player_color(1);
  p2.colors = Complete::stored_player_color(2);
  if (p1.player) Complete::paint_model(*p1.player, p1.colors);
  if (p2.player) Complete::paint_model(*p2.player, p2.colors);
}

void bonus_canvas::on_frame() {
  const Complete::MatchState* gm = Complete::MatchState::manager.get();
  if (!gm) return;
  bool over = false;
  if (!gm->AI) {
    over = gm->ending;
  } else {
    const auto& player = Complete::MatchState::p1;
    // A winner canvas alone is not enough: while the player's tank is still active the player has
    // won, and the display stays.
    over = gm->winner_canvas && gm->winner_canvas->active_in_hierarchy() &&
           !(player && player->game_object().active_in_hierarchy());
  }
  if (over) game_object().set_active(false);
}

void bonus_canvas::all_close(int player_number) {
  muzzles& m = (player_number == 1 ? p1 : p2).muzzle;
  for (auto* icon : {&m.big, &m.drunk, &m.guided, &m.ice, &m.laser, &m.normal, &m.shrapnel, &m.speed_bonus})
    show(*icon, false);
}

void bonus_canvas::get_bonus(bullet_types type, int player_number) {
  all_close(player_number);
  if (player_number != 1 && player_number != 2) return;
  muzzles& m = (player_number == 2 ? p2 : p1).muzzle;
  switch (type) {
    case bullet_types::Normal: show(m.normal, true); break;
    case bullet_types::Shrapnel: show(m.shrapnel, true); break;
    case bullet_types::Guided: show(m.guided, true); break;
    case bullet_types::Laser: show(m.laser, true); break;
    case bullet_types::Big: show(m.big, true); break;
    case bullet_types::Ice: show(m.ice, true); break;
    case bullet_types::Drunk: show(m.drunk, true); break;
  }
}

void bonus_canvas::speed_bonus(int player_number) {
  all_close(player_number);
  show((player_number == 1 ? p1 : p2).muzzle.speed_bonus, true);
}
