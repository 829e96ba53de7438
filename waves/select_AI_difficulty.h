#pragma once
// The menu's difficulty panel: a button opens and closes it. The mode always
// plays hard, so picking a difficulty changes nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class select_AI_difficulty : public rb::Component {
 public:
  rb::Ref<rb::GameObject> select_panel;

  void oc();
  void select_dif(bool hard);
  bool is_open() const { return open; }

 protected:
  void on_first_frame() override;

 private:
  bool open = false;
};
