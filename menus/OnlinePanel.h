#pragma once
// The ONLINE page: this device's colour, the server to play through (a
// stored setting; a bad one is reported and the default used), and HOST and
// JOIN. Either keeps the colour and the server, then opens its page; a
// server that is no address is refused on this page with the reason.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rb {
class GameObject;
class InputField;
class Text;
}  // namespace rb

class menu_anim_controller;
class select_color;

class OnlinePanel : public rb::Component {
 public:
  static constexpr float kWarningSeconds = 4;

  rb::Ref<rb::InputField> server;  // the address as typed
  rb::Ref<rb::Text> message;       // a refused server, a taken colour, online play off
  rb::Ref<select_color> colours;
  rb::Ref<menu_anim_controller> flow;
  rb::Ref<rb::GameObject> host_page;
  rb::Ref<rb::GameObject> join_page;

  void host();
  void join();
  // Back here with a line to read (player 1 took this colour).
  void warn(const std::string& line);

 protected:
  void on_enabled() override;

 private:
  // Keeps the colour and the server; false (and says why) when it cannot go on.
  bool ready();
  void say(const std::string& line, float seconds);
  rb::Task clear_after(float seconds, int said);
  int said_ = 0;
};
