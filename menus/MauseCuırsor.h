#pragma once
// Shows its picture as the pointer while the pointer is over the element,
// and the system pointer again when it leaves.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"

class MauseCuırsor : public rb::Component {
 public:
  rb::SpritePtr hover_cursor;

  void OnPointerEnterDelegate(const rb::PointerEventData& e);
  void OnPointerExitDelegate(const rb::PointerEventData& e);
  void OnPointerClickDelegate(const rb::PointerEventData&) {}

 protected:
  void on_first_frame() override;
  void on_disabled() override;

 private:
  bool showing_ = false;
};
