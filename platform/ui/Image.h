#pragma once
// A picture on the interface: the override sprite if set, else the sprite,
// else a plain quad; tinted by the colour. Filled images show a fraction
// (bars, radial timers); sliced ones keep their borders (panels, buttons).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace rb {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  SpritePtr override_sprite;
  // Set by a selectable's sprite swap for its pressed / hover look.
  SpritePtr state_sprite;
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left (start of the sweep).
  int fill_origin = 0;
  float fill_amount = 1;
  bool fill_clockwise = true;
  bool preserve_aspect = false;

  // The sprite that shows: a state look, else the override, else the
  // sprite (may be null).
  const SpritePtr& active_sprite() const {
    return state_sprite ? state_sprite : override_sprite ? override_sprite : sprite;
  }

  void populate(UiMeshBuilder& out, const Affine2& to_screen, float alpha) const override;
  bool hit(Vec2 local_point) const override;
};

}  // namespace rb
