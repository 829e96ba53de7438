/*
 * Creates and copies materials on the heap; the default one is made on first use and then shared
 * by its callers.
 */
#include "platform/render/Material.h"

namespace rb {

std::shared_ptr<Material> Material::make(Color c, ShadingMode mode, BlendMode blend) {
  return std::make_shared<Material>(c, mode, blend);
}

std::shared_ptr<Material> Material::clone() const {
  // The copy still points to the same main_texture.
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

const std::shared_ptr<Material>& Material::default_material() {
  static const std::shared_ptr<Material> m = [] {
    auto d = make(Color::white());
    d->name = "Default";
    return d;
  }();
  return m;
}

}  // namespace rb
