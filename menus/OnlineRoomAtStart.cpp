/*
 * On its first frame, moves the menu to the host or join page for a room already asked for, then
 * stays idle.
 */
#include "menus/OnlineRoomAtStart.h"

#include "menus/OnlineJoinPanel.h"
#include "menus/menu_anim_controller.h"
#include "online/OnlineLobby.h"
#include "platform/core/GameObject.h"

void OnlineRoomAtStart::on_frame() {
  if (done_) return;
  done_ = true;
  online::Lobby* lobby = online::Lobby::installed();
  if (!lobby || !flow || !lobby->take_unshown()) return;
  if (lobby->phase() == online::Lobby::Phase::Starting) return;  // the match is on its way already
  if (lobby->hosting()) {
    if (host_page) flow->menu_close(host_page.get());
    return;
  }
  if (!join) return;
  flow->menu_close(&join->game_object());
  // Comes after menu_close, since the join page's on_enabled clears the asked_ that follow sets.
  join->follow(lobby->code());
}
