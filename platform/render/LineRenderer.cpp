/*
 * Stores the points of a line behind checked indices, and keeps the line registered for as long as
 * it lives.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace rb {

LineRenderer::LineRenderer() { RenderRegistry<LineRenderer>::add(this); }
LineRenderer::~LineRenderer() { RenderRegistry<LineRenderer>::remove(this); }

// Growing keeps the old points and adds new ones at zero; shrinking drops the tail.
void LineRenderer::set_position_count(int n) { positions_.resize(n > 0 ? static_cast<size_t>(n) : 0, Vec3(0)); }

void LineRenderer::set_position(int index, Vec3 p) {
  if (index >= 0 && index < position_count()) positions_[index] = p;
}

Vec3 LineRenderer::get_position(int index) const {
  return index >= 0 && index < position_count() ? positions_[index] : Vec3(0);
}

}  // namespace rb
