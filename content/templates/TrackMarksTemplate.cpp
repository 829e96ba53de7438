// One tank's track-mark renderer: dark marks whose opacity comes from the
// vertex alpha that Skidmarks writes.
#include "content/templates/TemplateMakers.h"
#include "platform/render/Material.h"
#include "tank/Skidmarks.h"

namespace content::templates {

rb::Template make_skidmarks() {
  return rb::Template("Skidmarks", [](rb::GameObject& root) {
    static const std::shared_ptr<rb::Material> material = [] {
      auto m = rb::Material::make(rb::Color(0.08f, 0.07f, 0.06f, 0.7f), rb::ShadingMode::Unlit, rb::BlendMode::Alpha);
      m->name = "TrackMarks";
      m->vertex_colors = true;
      m->double_sided = true;
      return m;
    }();
    root.add_component<Skidmarks>().skidmarksMaterial = material;
  });
}

}  // namespace content::templates
