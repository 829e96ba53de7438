/*
 * Keeps the two players' icons in step with what they carry. Pickups reach it through the static
 * bc, while show_kind serves callers that hold it as a BonusDisplay; the work is done by get_bonus
 * and speed_bonus, which hide the player's icons before showing one. Its frame step watches the
 * match state and switches the whole object off once the display is no longer wanted.
 */
#include "powerups/bonus_canvas.h"

#include "common/MatchState.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"
#include "tank/TankShooting.h"

using Complete::WeaponKind;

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

void bonus_canvas::on_destroyed() {
  // Cleared only if it still points here, so a newer canvas that has taken over the static keeps
  // its registration.
  if (bc.get() == this) bc = nullptr;
  if (instance.get() == this) instance = nullptr;
}

void bonus_canvas::show_kind(WeaponKind kind, int player_number) { get_bonus(kind, player_number); }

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
    // Against the computer the winner canvas alone is not enough: the display stays while the
    // player's tank is active, and a missing tank counts as inactive.
    over = gm->winner_canvas && gm->winner_canvas->active_in_hierarchy() &&
           !(player && player->game_object().active_in_hierarchy());
  }
  if (over) game_object().set_active(false);
}

void bonus_canvas::all_close(int player_number) {
  muzzles& m = (player_number == 1 ? p1 : p2).muzzle;
  for (const rb::Ref<rb::GameObject>& icon : m.icons.of_kind) show(icon, false);
  show(m.speed_bonus, false);
}

void bonus_canvas::get_bonus(WeaponKind type, int player_number) {
  all_close(player_number);
  if (player_number != 1 && player_number != 2) return;
  show((player_number == 2 ? p2 : p1).muzzle.icons[type], true);
}

void bonus_canvas::speed_bonus(int player_number) {
  all_close(player_number);
  show((player_number == 1 ? p1 : p2).muzzle.speed_bonus, true);
}
