#pragma once
// Materials are shared assets: every renderer holding the same
// std::shared_ptr<Material> sees each change. A renderer's own copy comes
// from MeshRenderer::material(). They live as long as someone holds them, so
// changes made at run time survive scene loads.
#include <memory>
#include <string>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace rb {

enum class ShadingMode { Lit, Unlit };
enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  Material() = default;
  explicit Material(Color c, ShadingMode mode = ShadingMode::Lit, BlendMode blend = BlendMode::Opaque)
      : color(c), shading(mode), blend(blend) {}

  static std::shared_ptr<Material> make(Color c, ShadingMode mode = ShadingMode::Lit,
                                        BlendMode blend = BlendMode::Opaque);
  // A copy named "<name> (Instance)".
  std::shared_ptr<Material> clone() const;
  // Lit white, used by renderers that have no material.
  static const std::shared_ptr<Material>& default_material();

  std::string name = "Material";
  Color color = Color::white();
  std::shared_ptr<Texture> main_texture;   // none: plain colour
  Vec2 texture_scale{1};
  Vec2 texture_offset{0};
  ShadingMode shading = ShadingMode::Lit;
  BlendMode blend = BlendMode::Opaque;
  bool vertex_colors = false;   // multiply by the mesh's vertex colours (alpha too)
  bool double_sided = false;
  // Added to the lit colour; lets a shell or a torch flame glow at night.
  Color emission = Color::black();
};

}  // namespace rb
