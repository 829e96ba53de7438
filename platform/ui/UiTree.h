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

template <class F>
void visit(GameObject& o, const Affine2& parent_to_screen, const UiRect& parent_rect, float alpha,
           bool blocks, bool interactable, F& fn) {
  if (!o.active_in_hierarchy()) return;
  RectTransform* rt = o.get_component<RectTransform>();
  const UiRect rect = rt ? rt->rect_in(parent_rect) : parent_rect;
  const Affine2 to_screen = rt ? parent_to_screen * rt->local_to_parent(parent_rect) : parent_to_screen;
  for (auto& c : o.components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      alpha *= g->alpha;
      blocks = blocks && g->blocks_raycasts;
      interactable = interactable && g->interactable;
    }
  }
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
      fn(UiVisit{*g, to_screen, alpha, blocks, interactable});
  for (Transform* child : o.transform().children())
    visit(child->game_object(), to_screen, rect, alpha, blocks, interactable, fn);
}

}  // namespace ui_tree_detail

template <class F>
void walk_canvas(Canvas& canvas, F&& fn) {
  GameObject& root = canvas.game_object();
  RectTransform* rt = root.get_component<RectTransform>();
  const UiRect rect = canvas.canvas_rect();
  const UiRect own{-(rt ? rt->pivot.x : 0.5f) * rect.width, -(rt ? rt->pivot.y : 0.5f) * rect.height, rect.width,
                   rect.height};
  const Affine2 root_to_screen = canvas.canvas_to_screen() * Affine2::translation(-own.min());
  float alpha = 1;
  bool blocks = true, interactable = true;
  for (auto& c : root.components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      alpha *= g->alpha;
      blocks = blocks && g->blocks_raycasts;
      interactable = interactable && g->interactable;
    }
  for (auto& c : root.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
      fn(UiVisit{*g, root_to_screen, alpha, blocks, interactable});
  for (Transform* child : root.transform().children())
    ui_tree_detail::visit(child->game_object(), root_to_screen, own, alpha, blocks, interactable, fn);
}

}  // namespace rb
