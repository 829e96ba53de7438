#pragma once
// A colour screen's preview tank, turned by the player: dragging across
// this element turns the model about its vertical axis; left alone it
// turns slowly by itself. Every few seconds, and at each tap, the next gun
// model shows, so the colour can be judged on every weapon.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace rb {
class GameObject;
class Transform;
}  // namespace rb

class PreviewTank : public rb::Component, public rb::PointerHandler {
 public:
  rb::Ref<rb::Transform> model;
  std::vector<rb::Ref<rb::GameObject>> guns;  // one shows at a time
  float degrees_per_pixel = 0.5f;
  float idle_degrees_per_second = 20;
  float gun_seconds = 2.5f;
  float idle_after_drag = 1.5f;  // seconds before it turns by itself again

  void next_gun();
  int gun_index() const { return gun_; }

  bool wants(rb::PointerEventKind kind) const override;
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) override;

 protected:
  void on_enabled() override;
  void on_frame() override;

 private:
  void show_gun(int index);
  int gun_ = 0;
  float gun_timer_ = 0;
  float still_for_ = 0;
  bool dragging_ = false;
};
