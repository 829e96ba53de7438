/*
 * Overwrites the whole colour, alpha included, of each mesh renderer's material under the root,
 * keeping no old value.
 */
#include "common/PaintModel.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace Complete {

void paint_model(rb::GameObject& root, const rb::Color& color) {
  for (rb::MeshRenderer* r : root.get_components_in_children<rb::MeshRenderer>()) r->material()->color = color;
}

}  // namespace Complete
