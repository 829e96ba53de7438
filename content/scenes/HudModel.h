#pragma once
// Keeps a 3D model at a fixed place of the view: it rides on the camera at
// a point given as fractions of the screen, and keeps one size relative to
// the screen's shorter side, whatever the window's shape (so it keeps its
// size beside the interface on a portrait screen too). Its children show only
// while `follow` (an interface object it belongs with) is shown. As the sun
// goes down it lights itself, so it reads like the interface around it
// instead of fading into the dark arena under it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace content::scenes {

class HudModel : public rb::Component {
 public:
  rb::Vec2 screen{0.5f, 0.5f};  // 0..1 from the bottom left
  float height = 0.08f;         // of the screen's shorter side, per unit of the model
  // In front of the camera, in units of the model: the model grows with the
  // view (a portrait screen widens it), and so must its distance, or its top
  // would be cut by the camera's near plane.
  float depth = 3;
  rb::Ref<rb::GameObject> follow;
  // Share of its own colour it gives off with the sun down (none by day).
  float night_glow = 0.8f;

 protected:
  void on_late_frame() override;

 private:
  void glow();
  bool glowing_ = false;
};

}  // namespace content::scenes
