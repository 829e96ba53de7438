#pragma once
// The shared part of buttons, sliders and input fields: interactable flag,
// hover and press state, and the look of each state on a target graphic
// (colour tint, or a sprite swap on an image).
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GroupsAbove.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"

namespace rb {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fade_duration = 0.1f;  // unscaled seconds
};

struct SpriteState {
  SpritePtr highlighted, pressed, disabled;
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // Whether keyboard and gamepad focus can land on it (see FocusNavigator).
  bool focusable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState sprites;
  Ref<Graphic> target_graphic;  // default: the graphic on this object

  SelectionState state() const;
  bool hovered() const { return !hover_ids_.empty(); }
  bool pressed() const { return !press_ids_.empty(); }
  // Interactable, and not inside a non-interactable canvas group.
  bool is_interactable() const;
  // The canvas groups on its object and above, nearest first.
  const std::vector<const CanvasGroup*>& groups_above() const { return groups_above_.of(game_object()); }
  // Shows the current state's look at once (no fade).
  void refresh_look();

  bool wants(PointerEventKind kind) const override;
  void on_pointer_event(PointerEventKind kind, const PointerEventData& data) override;

 protected:
  void on_enabled() override;
  void on_disabled() override;
  void on_frame() override;
  // Hooks for subclasses; the base keeps hover and press counts.
  virtual void handle_press(const PointerEventData&) {}
  virtual void handle_release(const PointerEventData&) {}
  virtual void handle_click(const PointerEventData&) {}
  virtual void handle_drag(const PointerEventData&) {}

 private:
  Graphic* graphic() const;
  // Pointers over it and holding it: each finger counts on its own.
  std::vector<int> hover_ids_, press_ids_;
  Color fade_from_{1, 1, 1, 1};
  float fade_left_ = 0;
  SelectionState shown_ = SelectionState::Normal;
  bool have_shown_ = false;
  GroupsAbove groups_above_;
};

}  // namespace rb
