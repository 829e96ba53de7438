/*
 * Holds each player's choice as an index into the palette. The arrow methods step the index and
 * repaint the previews at once, but the store changes only through write(), which saves the colour
 * itself as HTML text, not the index. save_color() is both the play button's action and part of
 * the start-up, and the flag `first` tells the two apart.
 */
#include "menus/select_color.h"

#include "arena/LevelChanger.h"
#include "common/GameNames.h"
#include "menus/menu_anim_controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace {

// Both steps wrap round: with 14 colours, down from 0 gives 13 and up from 13 gives 0.
int step_down(int i, int n) { return i <= 0 ? n - 1 : i - 1; }
int step_up(int i, int n) { return i < n - 1 ? i + 1 : 0; }

}  // namespace

void select_color::on_first_frame() {
  if (some_color) some_color->game_object().set_active(false);
  rb::Time::set_time_scale(1);  // the menu can be reached from a paused match
  // The start values are indices, so 13 needs 14 entries.
  if (static_cast<int>(colors.size()) < kPlayer2Start + 1)
    rb::log::error("select_color: the palette has ", colors.size(), " colours; it needs at least ", kPlayer2Start + 1);
  p1_count = kPlayer1Start;
  p2_count = kPlayer2Start;
  chance_color(player1.get(), p1_count);
  chance_color(player2.get(), p2_count);
  chance_color(AI_player.get(), p1_count);
  // `first` is still false, so this call stores player 1's colour alone, starts no match and sets
  // the flag for the real presses to come.
  save_color(false);
}

rb::Color select_color::entry(int count) const {
  // A palette shorter than the start indices is a scene fault (logged at
  // start); white keeps the game running.
  if (count < 0 || count >= static_cast<int>(colors.size())) return rb::Color::white();
  return colors[static_cast<size_t>(count)];
}

void select_color::write(const char* key, int count) { rb::Store::set_string(key, rb::to_html_rgb(entry(count))); }

void select_color::p1_left() {
  p1_count = step_down(p1_count, static_cast<int>(colors.size()));
  chance_color(player1.get(), p1_count);
  // The AI_player model wears player 1's colour, so both are painted from the same index.
  chance_color(AI_player.get(), p1_count);
}

void select_color::p1_right() {
  p1_count = step_up(p1_count, static_cast<int>(colors.size()));
  chance_color(player1.get(), p1_count);
  chance_color(AI_player.get(), p1_count);
}

void select_color::p2_left() {
  p2_count = step_down(p2_count, static_cast<int>(colors.size()));
  chance_color(player2.get(), p2_count);
}

void select_color::p2_right() {
  p2_count = step_up(p2_count, static_cast<int>(colors.size()));
  chance_color(player2.get(), p2_count);
}

void select_color::chance_color(rb::GameObject* player, int count) {
  if (!player) return;
  const rb::Color c = entry(count);
  // Hidden gun models too, so each one shows the colour when it comes up.
  for (rb::MeshRenderer* r : player->get_components_in_children<rb::MeshRenderer>(true)) r->material()->color = c;
}

void select_color::random_clr() {
  const int n = static_cast<int>(colors.size());
  // With a single colour the loop below could draw player 1's index for ever.
  if (n < 2) {  // no other index to draw
    random_color = 0;
    return;
  }
  // Draws again until the index differs from player 1's, so with p1_count 12 a drawn 12 is thrown
  // away.
  do {
    random_color = rb::Random::range_int(0, n);
  } while (random_color == p1_count);
}

void select_color::store_player1() { write(store_keys::kP1Color, p1_count); }

void select_color::save_color(bool player_one) {
  write(store_keys::kP1Color, p1_count);
  if (first) {
    if (player_one) {
      random_clr();
      write(store_keys::kP2Color, random_color);
      if (load) load->FadeToLevel(scene_names::kOnePlayer);
    } else {
      // Stored before the two are compared, so a refused pair is in the store as well; only the
      // fade and the start animation are held back.
      write(store_keys::kP2Color, p2_count);
      if (p1_count == p2_count) {
        start_sequence(some_color_visible(kWarningSeconds));
        if (some_color) some_color->game_object().set_active(true);
        rb::log::debug("Aynı renk");
      } else {
        if (load) load->FadeToLevel(scene_names::kTwoPlayer);
        if (menu_amim) menu_amim->p2_play_bt();
      }
    }
  }
  first = true;
}

rb::Task select_color::some_color_visible(float time) {
  co_await rb::wait_seconds(time);
  // Tested again because the text may have gone during the wait.
  if (some_color) some_color->game_object().set_active(false);
}
