#pragma once
// A picture: a texture and the pixel rectangle of it to show (origin at
// the texture's top-left). Shared by every image that shows it.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace rb {

class Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the texture
  // Nine-slice borders in pixels (left, bottom, right, top); zero draws plain.
  Vec4 border{0};
  float pixels_per_unit = 1;  // pixels of the sprite per canvas unit when sliced

  Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // Texture coordinates of the rectangle (u0, v0 top-left; u1, v1 bottom-right).
  Vec4 uv() const;

  // A sprite that shows the whole texture.
  static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace rb
