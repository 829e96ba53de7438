/*
 * Checks and stores the server and colour before host or join opens its page, and runs the single
 * message line. Both go through ready, which stops at the first failure with the reason shown.
 */
#include "menus/OnlinePanel.h"

#include "menus/menu_anim_controller.h"
#include "menus/select_color.h"
#include "online/OnlineLobby.h"
#include "online/ServerSetting.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void OnlinePanel::on_enabled() {
  rb::EventLog::emit("online_menu", {{"page", "online"}});
  const online::ServerChoice s = online::chosen_server();
  if (server) server->set_text(s.address);
  say(s.problem, s.problem.empty() ? 0 : kWarningSeconds);
  // Said last so that it replaces a server problem; 0 seconds means it has no timer.
  if (!online::Lobby::installed()) say("Online play is not available here.", 0);
}

bool OnlinePanel::ready() {
  if (!online::Lobby::installed()) {
    say("Online play is not available here.", 0);
    return false;
  }
  std::string problem;
  const std::string typed = server ? server->text() : std::string();
  if (!online::choose_server(typed, problem)) {
    say("The server " + problem + ".", kWarningSeconds);
    rb::EventLog::emit("online_refused", {{"reason", "bad_server"}, {"text", problem}});
    return false;
  }
  // Reached only with an accepted server, so a refused one leaves the stored colour alone.
  if (colours) colours->store_player1();
  return true;
}

void OnlinePanel::host() {
  if (!ready()) return;
  // ready has just found a lobby, so the pointer is not tested again.
  online::Lobby::installed()->host(online::chosen_server().address);
  if (flow && host_page) flow->menu_close(host_page.get());
}

void OnlinePanel::join() {
  if (!ready()) return;
  if (flow && join_page) flow->menu_close(join_page.get());
}

void OnlinePanel::warn(const std::string& line) { say(line, kWarningSeconds); }

void OnlinePanel::say(const std::string& line, float seconds) {
  if (!message) return;
  message->text = line;
  message->game_object().set_active(!line.empty());
  ++said_;
  if (!line.empty() && seconds > 0) start_sequence(clear_after(seconds, said_));
}

rb::Task OnlinePanel::clear_after(float seconds, int said) {
  co_await rb::wait_seconds(seconds);
  // A newer line stays.
  if (said == said_ && message) message->game_object().set_active(false);
}
