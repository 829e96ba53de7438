/*
 * Mirrors the lobby's phase on the host page and passes the buttons' requests to the lobby.
 * on_frame polls the phase and calls show when it differs from seen_ or first_ is still set; show
 * then rewrites the page from that phase. The lobby is looked up at each use, since none may be
 * installed.
 */
#include "menus/OnlineHostPanel.h"

#include "menus/OnlinePanel.h"
#include "menus/menu_anim_controller.h"
#include "online/ServerSetting.h"
#include "platform/browser/Page.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/net/RoomCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
void set_shown(rb::Component* c, bool on) {
  if (c) c->game_object().set_active(on);
}
}  // namespace

std::string OnlineHostPanel::share_link(const std::string& page, const std::string& code) {
  // An empty result is how the callers know there is nothing to share.
  if (page.empty() || code.empty()) return std::string();
  return page + "?room=" + code;
}

void OnlineHostPanel::on_enabled() {
  rb::EventLog::emit("online_menu", {{"page", "host"}});
  // seen_ may still match the phase from the last visit, so first_ forces one redraw even without
  // a change.
  first_ = true;
  if (online::Lobby* lobby = online::Lobby::installed()) show(lobby->phase());
}

void OnlineHostPanel::on_frame() {
  online::Lobby* lobby = online::Lobby::installed();
  if (!lobby) return;
  const auto phase = lobby->phase();
  if (phase != seen_ || first_) show(phase);
}

void OnlineHostPanel::show(online::Lobby::Phase phase) {
  using P = online::Lobby::Phase;
  seen_ = phase;
  first_ = false;
  online::Lobby* lobby = online::Lobby::installed();
  const std::string code = lobby ? lobby->code() : std::string();
  // Starting counts as waiting here, so the code stays on the page while the match begins.
  const bool waiting = phase == P::Waiting || phase == P::Starting;
  if (code_text) code_text->text = waiting ? rb::net::shown_room_code(code) : "----";
  const std::string address = waiting ? share_link(rb::page_address(), code) : std::string();
  if (link) link->text = address;
  set_shown(link.get(), !address.empty());
  // Logged in Waiting only, so moving on to Starting does not log the link again.
  if (!address.empty() && phase == P::Waiting) rb::EventLog::emit("online_link", {{"link", address}, {"copy", rb::can_copy_text()}});
  set_shown(copy_button.get(), !address.empty() && rb::can_copy_text());
  set_shown(retry_button.get(), phase == P::Refused || phase == P::Idle);
  if (!status) return;
  switch (phase) {
    case P::Idle: status->text = "No room yet."; break;
    case P::Asking: status->text = "Asking " + online::chosen_server().address + " for a room..."; break;
    case P::Waiting: status->text = "Waiting for player 2: give them this code."; break;
    case P::Starting: status->text = "Player 2 is here! The match begins."; break;
    case P::Refused:
      status->text = lobby ? online::refusal_line(lobby->refusal(), lobby->refusal_text()) : std::string();
      break;
  }
}

void OnlineHostPanel::copy() {
  online::Lobby* lobby = online::Lobby::installed();
  const std::string address = lobby ? share_link(rb::page_address(), lobby->code()) : std::string();
  if (address.empty()) return;
  const bool copied = rb::copy_text(address);
  rb::EventLog::emit("online_link_copied", {{"copied", copied}});
  // This line stays until the next show, which on_frame calls only at a phase change.
  if (status) status->text = copied ? "The link is copied: send it to your friend." : "This page may not copy; share the link as shown.";
}

void OnlineHostPanel::retry() {
  online::Lobby* lobby = online::Lobby::installed();
  if (!lobby) return;
  lobby->host(online::chosen_server().address);
  // Drawn directly because on_frame would miss a retry that ends in the phase it began with, such
  // as Refused again for another reason.
  show(lobby->phase());
}

void OnlineHostPanel::back() {
  if (online::Lobby* lobby = online::Lobby::installed()) lobby->leave();
  if (flow && online) flow->menu_close(&online->game_object());
}
