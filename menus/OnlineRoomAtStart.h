#pragma once
// A room asked for before the menu came up (--host, --join, a page opened
// with ?room=CODE) gets its page as soon as the menu runs: HOST with the
// code to give out, or JOIN with the code being joined, where a refusal is
// then read like any other.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class GameObject;
}

class OnlineJoinPanel;
class menu_anim_controller;

class OnlineRoomAtStart : public rb::Component {
 public:
  rb::Ref<menu_anim_controller> flow;
  rb::Ref<rb::GameObject> host_page;
  rb::Ref<OnlineJoinPanel> join;

 protected:
  void on_frame() override;  // once, after every first-frame step of the menu

 private:
  bool done_ = false;
};
