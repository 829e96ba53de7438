#pragma once
// The HOST page while the room waits for the friend: the room code in big
// letters once the server has made the room, in the browser also the page's
// address with ?room=CODE (which joins at once) and a COPY button where the
// page may write the clipboard. A room the server would not make says why,
// with TRY AGAIN. Back gives the room up.
#include <string>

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

class OnlineHostPanel : public rb::Component {
 public:
  rb::Ref<rb::Text> code_text;
  rb::Ref<rb::Text> status;
  rb::Ref<rb::Text> link;           // the browser's share link
  rb::Ref<rb::Button> copy_button;  // where the clipboard allows
  rb::Ref<rb::Button> retry_button;
  rb::Ref<OnlinePanel> online;
  rb::Ref<menu_anim_controller> flow;

  void copy();
  void retry();
  void back();
  // "https://host/game/?room=AB7KQ2ZX", empty off the browser.
  static std::string share_link(const std::string& page, const std::string& code);

 protected:
  void on_enabled() override;
  void on_frame() override;

 private:
  void show(online::Lobby::Phase phase);
  online::Lobby::Phase seen_ = online::Lobby::Phase::Idle;
  bool first_ = true;
};
