#pragma once
// Walks a canvas's tree in drawing order (parents before children, earlier
// siblings first), carrying each element's placement on screen and the
// canvas groups' alpha and flags down, so drawing and pointer hits agree.
#include "platform/core/GameObject.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rb {

struct UiVisit {
  Graphic& graphic;
  const Affine2& to_screen;  // the graphic's own space to screen (or canvas plane)
  float alpha;               // product of the canvas groups above
  bool blocks_raycasts;
  bool interactable;
};

namespace ui_tree_detail {

struct Flags {
  float alpha = 1;
  bool blocks = true, interactable = true;
};

// The object's enabled canvas groups folded into what its parents give.
inline Flags with_groups(const GameObject& o, Flags f) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      f.alpha *= g->alpha;
      f.blocks = f.blocks && g->blocks_raycasts;
      f.interactable = f.interactable && g->interactable;
    }
  return f;
}

// The object's graphics, then its children, each child placed in `rect`.
template <class F>
void emit(GameObject& o, const Affine2& to_screen, const UiRect& rect, Flags f, F& fn);

template <class F>
void visit(GameObject& o, const Affine2& parent_to_screen, const UiRect& parent_rect, Flags f, F& fn) {
  if (!o.active_in_hierarchy()) return;
  RectTransform* rt = o.get_component<RectTransform>();
  const UiRect rect = rt ? rt->rect_in(parent_rect) : parent_rect;
  const Affine2 to_screen = rt ? parent_to_screen * rt->local_to_parent(parent_rect) : parent_to_screen;
  emit(o, to_screen, rect, with_groups(o, f), fn);
}

template <class F>
void emit(GameObject& o, const Affine2& to_screen, const UiRect& rect, Flags f, F& fn) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
      fn(UiVisit{*g, to_screen, f.alpha, f.blocks, f.interactable});
  for (Transform* child : o.transform().children()) visit(child->game_object(), to_screen, rect, f, fn);
}

}  // namespace ui_tree_detail

template <class F>
void walk_canvas(Canvas& canvas, F&& fn) {
  GameObject& root = canvas.game_object();
  RectTransform* rt = root.get_component<RectTransform>();
  const UiRect rect = canvas.canvas_rect();
  // The root fills its canvas; its own space is centred on its pivot.
  const UiRect own{-(rt ? rt->pivot.x : 0.5f) * rect.width, -(rt ? rt->pivot.y : 0.5f) * rect.height, rect.width,
                   rect.height};
  const Affine2 root_to_screen = canvas.canvas_to_screen() * Affine2::translation(-own.min());
  ui_tree_detail::emit(root, root_to_screen, own, ui_tree_detail::with_groups(root, {}), fn);
}

}  // namespace rb
