/*
 * Converts a sprite's pixel rectangle to texture coordinates and builds sprites that span a whole
 * texture.
 */
#include "platform/ui/Sprite.h"

#include "platform/render/Texture.h"

namespace rb {

Vec4 Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {x / w, y / h, (x + width) / w, (y + height) / h};
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = name.empty() && texture ? texture->name : std::move(name);
  if (texture) {
    s->width = texture->width();
    s->height = texture->height();
  }
  // Moved last, because the name and size above are still read through this pointer.
  s->texture = std::move(texture);
  return s;
}

}  // namespace rb
