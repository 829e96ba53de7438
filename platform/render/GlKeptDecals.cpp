// See-through meshes that are rewritten in place and lie flat where they
// are laid (track marks): their bounds cover the whole arena, so treated as
// moving things they would make every frame copy the whole static layer
// back. Instead each of their triangles is remembered as the screen box it
// covers and a fingerprint of what it draws; a frame copies back only the
// boxes of triangles that changed (where they were and where they are), and
// draws these meshes only inside the boxes it copies back. Elsewhere the
// frame image still holds them as they were, which is how they still are.
#include "platform/render/GlBackendImpl.h"

#include <cstring>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace rb {

namespace {

// More triangles than this, and remembering them costs more than the copy.
constexpr size_t kMaxTracked = 1024;

struct Hash {
  uint64_t h = 1469598103934665603ull;
  void add(const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

uint64_t material_hash(const Material& m, const Mat4& model) {
  Hash h;
  h.add(&m);
  h.add(m.color);
  h.add(m.emission);
  const Texture* t = m.main_texture.get();
  h.add(t);
  h.add(t ? t->version() : 0u);
  h.add(m.texture_scale);
  h.add(m.texture_offset);
  h.add(static_cast<int>(m.blend));
  h.add(&model[0][0], sizeof(float) * 16);
  return h.h;
}

}  // namespace

bool GlBackend::Impl::kept_decal(const MeshItem& it) const {
  return it.mesh->dynamic() && it.material->shading != ShadingMode::Lit && it.material->blend != BlendMode::Opaque &&
         it.mesh->triangles().size() / 3 <= kMaxTracked;
}

void GlBackend::Impl::find_decal_boxes() {
  for (DecalTrack& d : decals) d.seen = false;
  auto add = [this](const OverlayClip& b) {
    if (b.width <= 0 || b.height <= 0) return;
    const OverlayClip p = padded(b);
    if (p.width > 0 && p.height > 0) moving_boxes.push_back(p);
  };
  for (const MeshItem& it : transparent) {
    if (!kept_decal(it)) continue;
    auto found = std::find_if(decals.begin(), decals.end(),
                              [&](const DecalTrack& d) { return d.renderer == it.renderer && d.mesh == it.mesh; });
    if (found == decals.end()) {
      decals.push_back({it.renderer, it.mesh, {}, false});
      found = decals.end() - 1;
    }
    DecalTrack& d = *found;
    d.seen = true;
    const Mesh& m = *it.mesh;
    const auto& v = m.vertices();
    const auto& c = m.colors();
    const auto& uv = m.uv();
    const auto& idx = m.triangles();
    const Mat4& model = *it.model;
    const uint64_t base = material_hash(*it.material, model);
    const size_t n = idx.size() / 3;
    std::vector<DecalTriangle> now(n);
    for (size_t t = 0; t < n; ++t) {
      Hash h;
      h.add(base);
      Aabb box;
      bool flat = true;
      for (int k = 0; k < 3; ++k) {
        const uint32_t i = idx[t * 3 + static_cast<size_t>(k)];
        if (i >= v.size()) continue;
        h.add(v[i]);
        if (i < c.size()) h.add(c[i]);
        if (i < uv.size()) h.add(uv[i]);
        box.add(Vec3(model * Vec4(v[i], 1)));
        if (k > 0 && v[i] != v[idx[t * 3]]) flat = false;
      }
      // Three vertices in one point (an unused slot) draw nothing.
      now[t] = {flat || box.empty ? OverlayClip{} : screen_box(box), h.h};
    }
    for (size_t t = 0; t < std::max(n, d.triangles.size()); ++t) {
      const bool had = t < d.triangles.size(), has = t < n;
      if (had && has && d.triangles[t].hash == now[t].hash && d.triangles[t].box.x == now[t].box.x &&
          d.triangles[t].box.y == now[t].box.y && d.triangles[t].box.width == now[t].box.width &&
          d.triangles[t].box.height == now[t].box.height)
        continue;
      if (had) add(d.triangles[t].box);
      if (has) add(now[t].box);
    }
    d.triangles = std::move(now);
  }
  // Gone since the last frame: what they covered is copied back.
  for (auto d = decals.begin(); d != decals.end();) {
    if (d->seen) {
      ++d;
      continue;
    }
    for (const DecalTriangle& t : d->triangles) add(t.box);
    d = decals.erase(d);
  }
}

void GlBackend::Impl::draw_decal(const MeshItem& it, bool shadows, PointSet& lights) {
  if (changed_all) {
    draw_mesh(it, shadows, lights);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  for (const OverlayClip& b : changed_boxes) {
    glScissor(b.x, b.y, b.width, b.height);
    draw_mesh(it, shadows, lights);
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace rb
