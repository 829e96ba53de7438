/*
 * Each billboard is listed in the render registry from construction to destruction, enabled or
 * not.
 */
#include "platform/render/BillboardRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace rb {

BillboardRenderer::BillboardRenderer() { RenderRegistry<BillboardRenderer>::add(this); }
BillboardRenderer::~BillboardRenderer() { RenderRegistry<BillboardRenderer>::remove(this); }

}  // namespace rb
