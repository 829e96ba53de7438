#pragma once
// A value between min and max shown by a fill rectangle (and an optional
// handle) inside the slider's rectangle; dragging sets the value when
// interactable. The fill rectangle's anchors follow the value.
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rb {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  Slider() { transition = Transition::None; }

  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_rect;
  Ref<RectTransform> handle_rect;
  UiEvent<float> on_value_changed;

  float value() const { return value_; }
  // Clamped (and rounded with whole numbers); listeners run when it changes.
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float t);

  bool wants(PointerEventKind kind) const override;

 protected:
  void on_enabled() override;
  void handle_press(const PointerEventData& e) override;
  void handle_drag(const PointerEventData& e) override;

 private:
  void update_visuals();
  void set_from_pointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace rb
