/*
 * Registers renderers and manages which material each one draws with. One pointer holds either the
 * shared material or the private copy, and own_ tells which; a null pointer falls back to the
 * default material.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace rb {

MeshRenderer::MeshRenderer() { RenderRegistry<MeshRenderer>::add(this); }

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {
  RenderRegistry<MeshRenderer>::add(this);
}

MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::remove(this); }

void MeshRenderer::set_shared_material(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  own_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
  // Copies once; later calls return the same instance, so edits add up.
  if (!own_) {
    material_ = (material_ ? *material_ : *Material::default_material()).clone();
    own_ = true;
  }
  return material_;
}

const Material& MeshRenderer::drawn_material() const {
  return material_ ? *material_ : *Material::default_material();
}

}  // namespace rb
