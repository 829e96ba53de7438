/*
 * Collects a room code from keypad or keyboard, hands it to the lobby and reports the answer.
 * asked_ splits the page in two: while it is false the code can be edited, while it is true edits
 * are ignored and on_frame follows the lobby's phase. A refusal clears asked_ and keeps the code.
 * follow enters the asked state without calling the lobby's join, for a join already under way.
 */
#include "menus/OnlineJoinPanel.h"

#include "menus/OnlinePanel.h"
#include "menus/menu_anim_controller.h"
#include "online/ServerSetting.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/net/RoomCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

void OnlineJoinPanel::on_enabled() {
  rb::EventLog::emit("online_menu", {{"page", "join"}});
  asked_ = false;
  if (status) status->text = "Type the code your friend's game shows.";
  show();
}

void OnlineJoinPanel::show() {
  if (code_text) code_text->text = code_.shown();
}

void OnlineJoinPanel::press(char c) {
  if (asked_) return;
  if (code_.type(std::string_view(&c, 1))) show();
}

void OnlineJoinPanel::erase() {
  if (asked_) return;
  code_.erase_last();
  show();
}

void OnlineJoinPanel::join() {
  online::Lobby* lobby = online::Lobby::installed();
  if (asked_) return;
  if (!code_.complete() || !lobby) {
    if (status) status->text = lobby ? "A code has eight letters and digits." : "Online play is not available here.";
    return;
  }
  asked_ = true;
  // Reset so that a second refusal in a row still differs from seen_ once the lobby reports it.
  seen_ = online::Lobby::Phase::Idle;
  rb::EventLog::emit("online_join_asked", {{"code", code_.code()}});
  if (status) status->text = "Joining " + rb::net::shown_room_code(code_.code()) + "...";
  // A server remembered by follow comes before the chosen one until back clears it.
  lobby->join(server_.empty() ? online::chosen_server().address : server_, code_.code());
}

void OnlineJoinPanel::follow(const std::string& code) {
  if (online::Lobby* lobby = online::Lobby::installed()) server_ = lobby->server();
  code_.clear();
  code_.type(code);
  show();
  asked_ = true;
  seen_ = online::Lobby::Phase::Idle;
  if (status) status->text = "Joining " + rb::net::shown_room_code(code_.code()) + "...";
}

void OnlineJoinPanel::back() {
  if (asked_)
    if (online::Lobby* lobby = online::Lobby::installed()) lobby->leave();
  asked_ = false;
  server_.clear();  // from ONLINE, its server
  if (flow && online) flow->menu_close(&online->game_object());
}

void OnlineJoinPanel::on_frame() {
  // Followed before the screen check, so the lobby's answer is noticed even while another screen
  // is on top.
  if (asked_) follow_lobby();
  const rb::UiScreen* screen = get_component<rb::UiScreen>();
  if (asked_ || !screen || rb::UiScreen::top() != screen) return;
  // Keys type into the code wherever the focus is; once something has been
  // typed, Return means JOIN.
  const size_t before = code_.code().size();
  code_.type(rb::Input::text_typed());
  if (rb::Input::get_key_down(rb::KeyCode::Backspace)) code_.erase_last();
  // Backspace is tested as well as the size, because a character typed and one erased in the same
  // frame leave the size unchanged.
  if (code_.code().size() != before || rb::Input::get_key_down(rb::KeyCode::Backspace)) {
    show();
    if (join_button && !rb::Input::text_typed().empty()) rb::FocusNavigator::set_focus(join_button.get());
  }
}

void OnlineJoinPanel::follow_lobby() {
  online::Lobby* lobby = online::Lobby::installed();
  if (!lobby) return;
  const auto phase = lobby->phase();
  if (phase == seen_) return;
  seen_ = phase;
  using P = online::Lobby::Phase;
  if (phase == P::Starting) {
    if (status) status->text = "In! The match begins.";
    // asked_ stays true, so the code can no longer be edited as the match begins.
    return;
  }
  if (phase != P::Refused) return;
  asked_ = false;
  const std::string line = online::refusal_line(lobby->refusal(), lobby->refusal_text());
  if (status) status->text = line;
  // A taken colour is mended where colours are picked; the code is kept.
  if (lobby->refusal() == online::Refusal::ColourTaken && online && flow) {
    flow->menu_close(&online->game_object());
    // Warned after the page change, because that page's on_enabled writes the same message line
    // and would replace an earlier warning.
    online->warn(line);
  }
}
