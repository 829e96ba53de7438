#pragma once
// A quad at its object's position that always faces the camera (markers,
// glows, flat sprites). Particles are drawn the same way.
#include <memory>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace rb {

class BillboardRenderer : public Component {
 public:
  BillboardRenderer();
  ~BillboardRenderer() override;

  Vec2 size{1};                       // world units, times the object's scale
  Color color = Color::white();
  std::shared_ptr<Texture> texture;   // null: a soft round spot
  BlendMode blend = BlendMode::Alpha;
  float rotation = 0;                 // degrees, about the view axis
};

}  // namespace rb
