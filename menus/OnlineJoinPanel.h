#pragma once
// The JOIN page: the room code, typed by keys, picked on the keypad with a
// gamepad, or tapped on it on a touch screen, then JOIN asks the lobby. It
// says what happens: joining, the match starting, or why the code was
// refused (no such room, a full room, another version, no server), and the
// code stays for another try. A colour player 1 already has sends the
// player back to the ONLINE page to pick another.
#include <string>

#include "menus/TypedRoomCode.h"
#include "online/OnlineLobby.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class Button;
class GameObject;
class Text;
}  // namespace rb

class OnlinePanel;
class menu_anim_controller;

class OnlineJoinPanel : public rb::Component {
 public:
  rb::Ref<rb::Text> code_text;  // the slots
  rb::Ref<rb::Text> status;     // the one line of news
  rb::Ref<rb::Button> join_button;
  rb::Ref<OnlinePanel> online;  // the ONLINE page's panel
  rb::Ref<menu_anim_controller> flow;

  void press(char c);  // a keypad key
  void erase();
  void join();
  // The back button: gives up a join still being asked, back to ONLINE.
  void back();
  // Shows a join asked for elsewhere (the command line, a ?room= link).
  void follow(const std::string& code);
  const TypedRoomCode& typed() const { return code_; }

 protected:
  void on_enabled() override;
  void on_frame() override;

 private:
  void show();
  void follow_lobby();
  TypedRoomCode code_;
  std::string server_;  // a join asked for elsewhere tries that server again
  bool asked_ = false;
  online::Lobby::Phase seen_ = online::Lobby::Phase::Idle;
};
