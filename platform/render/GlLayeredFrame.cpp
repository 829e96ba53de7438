// A frame over the cached static layer: the picture of the static meshes
// (with their shadows and torch light) is copied to the screen, and only
// what moves is drawn over it. Moving things test their depth against the
// picture's own, so a wall still hides what passes under a tree; their
// shadows come from a map of their own on the static map's grid, and where
// those shadows fall the static meshes are drawn again, in small scissor
// boxes, with both maps.
#include "platform/render/GlBackendImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace rb {

namespace {

void add_material(gl::LayerKey& k, const Material& m) {
  k.add_pointer(&m);
  k.add(&m.color.r, 4);
  k.add(&m.emission.r, 3);
  k.add_pointer(m.main_texture.get());
  k.add(m.main_texture ? m.main_texture->version() : 0u);
  k.add(&m.texture_scale.x, 2);
  k.add(&m.texture_offset.x, 2);
  k.add(static_cast<uint32_t>(m.shading) | static_cast<uint32_t>(m.blend) << 4 |
        static_cast<uint32_t>(m.vertex_colors) << 8 | static_cast<uint32_t>(m.double_sided) << 9);
}

void add_item(gl::LayerKey& k, const gl::MeshItem& it) {
  k.add(&(*it.model)[0][0], 16);
  k.add_pointer(it.gpu);
  k.add(it.gpu->version);
  k.add(static_cast<uint32_t>(it.renderer->cast_shadows) | static_cast<uint32_t>(it.renderer->receive_shadows) << 1);
}

bool overlaps(const OverlayClip& a, const OverlayClip& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

OverlayClip united(const OverlayClip& a, const OverlayClip& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool GlBackend::Impl::sun_casts(const FrameLight& l, int shadow_map_size) const {
  return l.sun && l.sun->shadows && l.sun_factor > 0 && l.sun->shadow_strength > 0 && !static_receivers.empty &&
         shadow_map_size > 0;
}

// Everything the picture is drawn from but the camera, which is compared
// apart (a shifted camera can reuse it).
void GlBackend::Impl::layer_key(const Camera& cam, const FrameLight& l, int shadow_map_size, gl::LayerKey& k) const {
  k.clear();
  k.add(width);
  k.add(height);
  k.add(static_cast<int>(cam.clear));
  k.add(&cam.background.r, 4);
  k.add(&l.sun_dir.x, 3);
  k.add(&l.sun_col.x, 3);
  k.add(&l.sky.x, 3);
  k.add(&l.ground.x, 3);
  k.add(l.sun ? l.sun->shadow_strength : 0.0f);
  k.add(sun_casts(l, shadow_map_size) ? shadow_map_size : 0);
  for (const Light* p : points) {
    const Vec3 pos = p->transform().position();
    k.add(&pos.x, 3);
    k.add(p->range);
    k.add(&p->color.r, 3);
    k.add(p->intensity);
  }
  k.add(0xFFFFFFFFu);
  for (const MeshItem& it : static_casters) add_item(k, it);
  k.add(0xFFFFFFFFu);
  for (const MeshItem& it : static_opaque) {
    add_item(k, it);
    add_material(k, *it.material);
  }
}

bool GlBackend::Impl::draw_layered(const Camera& cam, OverlayContext& ctx, const FrameView& view, const FrameLight& l,
                                   int shadow_map_size) {
  if (static_opaque.empty()) {
    layer.previous.clear();
    return false;
  }
  gl::LayerKey key;
  layer_key(cam, l, shadow_map_size, key);
  // A camera that moves every frame (a shake, the glide after a round)
  // would pay for pictures thrown away at once: while it moves, the kept
  // one is used shifted by whole pixels if it reaches, else frames are
  // drawn whole.
  const bool still = key == layer.previous && view.vp == layer.previous_view_proj;
  layer.previous = key;
  layer.previous_view_proj = view.vp;
  int dx = 0, dy = 0;
  const bool fits = key == layer.key && layer.shift_of(view.vp, width, height, dx, dy);
  bool drawn = false;
  if (!fits) {
    const int m = gl::StaticLayer::kMargin;
    if (!still || !layer.ensure(width + 2 * m, height + 2 * m)) return false;
    draw_static_layer(cam, view, l, shadow_map_size);
    layer.key = std::move(key);
    layer.view_proj = view.vp;
    dx = dy = 0;
    drawn = true;
  }
  // The frame is drawn from the picture's camera moved by whole pixels, so
  // what moves lines up with it exactly.
  FrameView fv = view;
  Mat4 shift(1);
  shift[3][0] = 2.0f * static_cast<float>(dx) / static_cast<float>(width);
  shift[3][1] = 2.0f * static_cast<float>(dy) / static_cast<float>(height);
  fv.vp = shift * layer.view_proj;
  view_proj = fv.vp;
  layer_offset[0] = gl::StaticLayer::kMargin - dx;
  layer_offset[1] = gl::StaticLayer::kMargin - dy;

  // Backdrops go under the scene; a frame that has one is drawn whole.
  bind_target();
  const int before = stats.draw_calls;
  in_overlay = true;
  run_overlays(ctx, true);
  in_overlay = false;
  if (stats.draw_calls != before) {
    stats.draw_calls = before;
    view_proj = view.vp;
    return false;
  }

  // The moving casters' shadow map, then the picture, then what moves.
  light_vp = layer_light_vp;
  receivers = static_receivers;
  const bool shadows = layer_shadows && layer.moving_shadows.ensure(shadow_map_size);
  plan_draws(shadows);
  upload_instances();
  if (shadows) {
    // A new map holds nothing yet: clear all of it once.
    const int size = layer.moving_shadows.size;
    if (layer.moving_shadows.fresh) moving_map_used = {0, 0, size, size};
    layer.moving_shadows.fresh = false;
    const OverlayClip now = moving_map_box();
    OverlayClip dirty = now;
    if (moving_map_used.width > 0 && moving_map_used.height > 0)
      dirty = dirty.width > 0 && dirty.height > 0 ? united(dirty, moving_map_used) : moving_map_used;
    if (dirty.width > 0 && dirty.height > 0) draw_shadow_map(layer.moving_shadows.fbo, size, &dirty);
    moving_map_used = now;
  }
  if (shadows)
    find_shadow_regions(l);
  else
    regions.clear();
  // The sprites may have been built for this frame already (GlKeptScene.cpp).
  if (!sprites_built) build_sprites(fv.view);
  find_moving_boxes();
  if (drawn || !restore_moving_boxes(layer_offset[0], layer_offset[1])) restore_layer(layer_offset[0], layer_offset[1]);
  moving_kept.valid = target_fbo != 0;
  moving_kept.dx = layer_offset[0];
  moving_kept.dy = layer_offset[1];
  moving_kept.width = width;
  moving_kept.height = height;
  moving_kept.boxes = moving_boxes;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadows ? layer.moving_shadows.tex : 0);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, layer.depth_texture());
  // The static map, for moving things in the walls' shadows.
  sun_map = layer.static_shadows.tex;
  if (shadows) draw_shadow_regions(l);
  extra_features = gl::kLitStaticDepth | (shadows ? gl::kLitMovingShadows : 0u);
  draw_opaque(fv, l, shadows);
  sprite_in_use = &sprite_over_layer;
  gather_sprites(fv.view);
  glUseProgram(sprite_over_layer.id);
  bound = nullptr;
  glUniform2i(sprite_over_layer.layer_offset, layer_offset[0], layer_offset[1]);
  draw_transparent(fv, l, shadows);
  sprite_in_use = &sprite;
  extra_features = 0;
  sun_map = 0;
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  stats.static_layer = drawn ? StaticLayerUse::Drawn : StaticLayerUse::Reused;
  return true;
}

// The static meshes alone, with the static casters' shadows, into the
// layer's picture.
void GlBackend::Impl::draw_static_layer(const Camera& cam, const FrameView& view, const FrameLight& l,
                                        int shadow_map_size) {
  // The window's view widened by the margin on every side.
  const int w = layer.width(), h = layer.height();
  Mat4 widen(1);
  widen[0][0] = static_cast<float>(width) / static_cast<float>(w);
  widen[1][1] = static_cast<float>(height) / static_cast<float>(h);
  FrameView fv = view;
  fv.proj = widen * view.proj;
  fv.vp = widen * view.vp;
  const int window_w = width, window_h = height;
  width = w;
  height = h;
  view_proj = fv.vp;
  // Asked before the lists below are swapped: it reads the static receivers.
  const bool sun_shadows = sun_casts(l, shadow_map_size);
  const Frustum frustum(fv.vp);
  std::vector<MeshItem> seen_static;
  for (const MeshItem& it : static_opaque)
    if (frustum.intersects(it.box)) seen_static.push_back(it);
  opaque.swap(seen_static);
  casters.swap(static_casters);
  std::swap(receivers, static_receivers);
  layer_shadows = false;
  layer_light_vp = Mat4(1);
  if (sun_shadows) {
    const float far_ndc = cam.orthographic
                              ? 1.0f
                              : std::min(1.0f, Vec4(fv.proj * Vec4(0, 0, gl::kShadowDistance, 1)).z / gl::kShadowDistance);
    const Aabb seen = receivers.intersect(Frustum::corners_box(fv.vp, far_ndc));
    layer_shadows = !seen.empty && layer.static_shadows.ensure(shadow_map_size);
    if (layer_shadows) layer_light_vp = fit_shadow_projection(l.sun_dir, seen, static_caster_box, layer.static_shadows.size);
  }
  light_vp = layer_light_vp;
  plan_draws(layer_shadows);
  upload_instances();
  // Drawn even with no static caster: moving things read it.
  if (layer_shadows) draw_shadow_map(layer.static_shadows.fbo, layer.static_shadows.size);
  layer.bind_for_drawing();
  glDepthMask(GL_TRUE);
  glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  sun_map = layer.static_shadows.tex;
  draw_opaque(fv, l, layer_shadows);
  sun_map = 0;
  width = window_w;
  height = window_h;
  view_proj = view.vp;
  bind_target();
  opaque.swap(seen_static);
  casters.swap(static_casters);
  std::swap(receivers, static_receivers);
}

// The texels of the moving casters' map that this frame's casters cover.
OverlayClip GlBackend::Impl::moving_map_box() const {
  const int size = layer.moving_shadows.size;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const Frustum sun_view(layer_light_vp);
  for (const MeshItem& it : casters) {
    if (!sun_view.intersects(it.box)) continue;
    for (const Vec3& c : it.box.corners()) {
      const Vec4 p = layer_light_vp * Vec4(c, 1);
      x0 = std::min(x0, std::max(p.x, -1.0f));
      y0 = std::min(y0, std::max(p.y, -1.0f));
      x1 = std::max(x1, std::min(p.x, 1.0f));
      y1 = std::max(y1, std::min(p.y, 1.0f));
    }
  }
  if (x0 > x1) return {};
  auto texel = [size](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
  // Two texels more each way: filtering and rounding.
  const int ix0 = std::clamp(static_cast<int>(std::floor(texel(x0))) - 2, 0, size);
  const int iy0 = std::clamp(static_cast<int>(std::floor(texel(y0))) - 2, 0, size);
  const int ix1 = std::clamp(static_cast<int>(std::ceil(texel(x1))) + 2, 0, size);
  const int iy1 = std::clamp(static_cast<int>(std::ceil(texel(y1))) + 2, 0, size);
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The depth starts empty (moving things test against the picture's depth
// in their shaders instead). Into the frame image, which has the picture's
// format, the copy is a copy of memory; into the window, whose format
// differs, one triangle over the screen is as fast as any other way.
void GlBackend::Impl::restore_layer(int dx, int dy) {
  bind_target();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (target_fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer());
    glBlitFramebuffer(dx, dy, dx + width, dy + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bind_target();
    glEnable(GL_DEPTH_TEST);
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(copy.id);
  bound = nullptr;
  glUniform1i(copy.tex, 0);
  const float w = static_cast<float>(layer.width()), h = static_cast<float>(layer.height());
  glUniform4f(copy.rect, static_cast<float>(width) / w, static_cast<float>(height) / h, static_cast<float>(dx) / w,
              static_cast<float>(dy) / h);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, layer.color_texture());
  glBindVertexArray(copy_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Left bound, it would be read while the next picture is drawn into it.
  glBindTexture(GL_TEXTURE_2D, 0);
  stats.draw_calls++;
  glEnable(GL_DEPTH_TEST);
}

// Screen boxes that the moving casters' shadows can reach: each caster's
// box and its outline dropped along the sun onto the lowest static
// receiver, merged where they touch.
void GlBackend::Impl::find_shadow_regions(const FrameLight& l) {
  regions.clear();
  if (l.sun_dir.y > -1e-3f) return;
  // Only the slab the static receivers fill can show a shadow: a caster
  // high above it (the winner screen's tank under the camera) darkens a
  // patch where the sun carries it down, not the whole way there.
  const float floor_y = static_receivers.lo.y, top_y = static_receivers.hi.y;
  constexpr int kMargin = 2;  // the shadow map's filter reaches a texel further
  const Frustum sun_view(layer_light_vp);
  for (const MeshItem& it : casters) {
    if (!sun_view.intersects(it.box)) continue;
    Aabb reach;
    for (const Vec3& c : it.box.corners()) {
      const float y = std::clamp(c.y, floor_y, top_y);
      if (c.y >= floor_y) reach.add(Vec3(c.x, y, c.z) + l.sun_dir * ((y - c.y) / l.sun_dir.y));
      if (c.y > floor_y) reach.add(c + l.sun_dir * ((floor_y - c.y) / l.sun_dir.y));
    }
    if (reach.empty) continue;
    OverlayClip box = screen_box(reach);
    if (box.width <= 0 || box.height <= 0) continue;
    const int x0 = std::max(0, box.x - kMargin), y0 = std::max(0, box.y - kMargin);
    const int x1 = std::min(width, box.x + box.width + kMargin), y1 = std::min(height, box.y + box.height + kMargin);
    box = {x0, y0, x1 - x0, y1 - y0};
    if (box.width <= 0 || box.height <= 0) continue;
    regions.push_back(box);
  }
  // Merge until no two boxes overlap, so no pixel is drawn twice.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < regions.size() && !merged; ++i)
      for (size_t j = i + 1; j < regions.size(); ++j)
        if (overlaps(regions[i], regions[j])) {
          regions[i] = united(regions[i], regions[j]);
          regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
}

// The static meshes again inside each region, with both shadow maps: the
// same colours as the picture where no moving shadow falls.
void GlBackend::Impl::draw_shadow_regions(const FrameLight& l) {
  if (regions.empty()) return;
  glDepthMask(GL_TRUE);
  begin_lit_pass(view_proj, layer_light_vp, l);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, layer.static_shadows.tex);
  extra_features = gl::kLitMovingShadows;
  std::vector<const MeshItem*> order;
  order.reserve(static_opaque.size());
  for (const MeshItem& it : static_opaque) order.push_back(&it);
  std::sort(order.begin(), order.end(), [](const MeshItem* a, const MeshItem* b) { return a->depth < b->depth; });
  std::vector<OverlayClip> boxes(order.size());
  for (size_t i = 0; i < order.size(); ++i) boxes[i] = screen_box(order[i]->box);
  glEnable(GL_SCISSOR_TEST);
  for (const OverlayClip& r : regions) {
    glScissor(r.x, r.y, r.width, r.height);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (size_t i = 0; i < order.size(); ++i) {
      if (!overlaps(boxes[i], r)) continue;
      PointSet lights;
      gather_lights(*order[i], false, lights);
      draw_mesh(*order[i], true, lights);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  extra_features = 0;
}

void GlBackend::Impl::release_layer() { layer.destroy(); }

}  // namespace rb
