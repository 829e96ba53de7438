#include "platform/ui/UiBatcher.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/UiMesh.h"

namespace rb {

namespace {

struct Box {
  Vec2 lo{1e30f}, hi{-1e30f};
  // A pixel of margin: edges that only touch may share a pixel's blend.
  bool overlaps(const Box& o) const {
    return lo.x <= o.hi.x + 1 && o.lo.x <= hi.x + 1 && lo.y <= o.hi.y + 1 && o.lo.y <= hi.y + 1;
  }
};

Box box_of(const UiMeshBuilder& mesh, const UiDrawCommand& cmd) {
  Box b;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; ++i) {
    const Vec2 p = v[idx[i]].pos;
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

}  // namespace

void batch_interface(const UiMeshBuilder& mesh, Vec2 screen, OverlayBatch& out) {
  out.clear();
  out.extent = screen;
  out.y_up = true;
  out.vertices = mesh.vertices();
  const auto& cmds = mesh.commands();
  const size_t n = cmds.size();
  // Each run's layer: above every earlier run it overlaps, one higher when
  // the texture differs (a run of the same texture above it keeps its order
  // inside one draw anyway).
  std::vector<Box> boxes(n);
  std::vector<int> layer(n, 0);
  for (size_t i = 0; i < n; ++i) {
    boxes[i] = box_of(mesh, cmds[i]);
    for (size_t j = 0; j < i; ++j)
      if (boxes[i].overlaps(boxes[j]))
        layer[i] = std::max(layer[i], layer[j] + (cmds[i].texture != cmds[j].texture ? 1 : 0));
  }
  // Within a layer nothing of another texture overlaps, so runs group by
  // texture, in the order each texture first appears there.
  std::vector<size_t> first_of(n);
  for (size_t i = 0; i < n; ++i) {
    first_of[i] = i;
    for (size_t j = 0; j < i; ++j)
      if (layer[j] == layer[i] && cmds[j].texture == cmds[i].texture) {
        first_of[i] = first_of[j];
        break;
      }
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return layer[a] != layer[b] ? layer[a] < layer[b] : first_of[a] < first_of[b];
  });
  const auto& idx = mesh.indices();
  out.indices.reserve(idx.size());
  for (size_t k : order) {
    const UiDrawCommand& c = cmds[k];
    const auto first = static_cast<uint32_t>(out.indices.size());
    out.indices.insert(out.indices.end(), idx.begin() + c.first_index, idx.begin() + c.first_index + c.index_count);
    out.add_draw(c.texture.get(), first, c.index_count);  // null: plain colour
  }
}

}  // namespace rb
