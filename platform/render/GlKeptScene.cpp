// A frame whose scene is the same as the last one's (a paused match, a
// winner screen standing still) shows the last picture again: the frame
// image still holds it, so only the interface is drawn over it. The key
// holds everything the scene is drawn from: the static layer's inputs, the
// camera, the moving meshes, the point lights where they are drawn, and
// the sprites' vertices and textures.
#include "platform/render/GlBackendImpl.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace rb {

namespace {

void add_words(gl::LayerKey& k, const void* data, size_t bytes) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    k.add(w);
  }
}

void add_moving(gl::LayerKey& k, const std::vector<gl::MeshItem>& items) {
  k.add(static_cast<uint32_t>(items.size()));
  for (const gl::MeshItem& it : items) {
    k.add(&(*it.model)[0][0], 16);
    k.add_pointer(it.gpu);
    k.add(it.gpu->version);
    k.add_pointer(it.material);
    const Material& m = *it.material;
    k.add(&m.color.r, 4);
    k.add(&m.emission.r, 3);
    k.add_pointer(m.main_texture.get());
    k.add(m.main_texture ? m.main_texture->version() : 0u);
    k.add(&m.texture_scale.x, 2);
    k.add(&m.texture_offset.x, 2);
    k.add(static_cast<uint32_t>(m.shading) | static_cast<uint32_t>(m.blend) << 4 |
          static_cast<uint32_t>(m.vertex_colors) << 8 | static_cast<uint32_t>(m.double_sided) << 9 |
          static_cast<uint32_t>(it.renderer->cast_shadows) << 10 |
          static_cast<uint32_t>(it.renderer->receive_shadows) << 11);
  }
}

}  // namespace

bool GlBackend::Impl::scene_unchanged(const Camera& cam, OverlayContext& ctx, const FrameView& fv,
                                      const FrameLight& l, int shadow_map_size, bool use_layer) {
  // A backdrop under the scene is interface, which this key does not see.
  probing = true;
  probed = 0;
  in_overlay = true;
  run_overlays(ctx, true);
  in_overlay = false;
  probing = false;
  if (probed > 0) {
    kept.clear();
    return false;
  }
  gl::LayerKey key;
  layer_key(cam, l, shadow_map_size, key);
  key.add(static_cast<uint32_t>(use_layer) | static_cast<uint32_t>(split_static) << 1);
  key.add(&fv.vp[0][0], 16);
  for (const Light* p : points) {
    const Vec3 pos = p->transform().drawn_position();
    key.add(&pos.x, 3);
  }
  add_moving(key, opaque);
  add_moving(key, transparent);
  add_moving(key, casters);
  build_sprites(fv.view);
  key.add(static_cast<uint32_t>(sprites.batches().size()));
  for (const SpriteBatch& b : sprites.batches()) {
    key.add_pointer(b.texture);
    key.add(b.texture ? b.texture->version() : 0u);
    key.add(static_cast<uint32_t>(b.blend) | static_cast<uint32_t>(b.lit) << 4);
    key.add(b.first_index);
    key.add(b.index_count);
    key.add(b.depth);
  }
  add_words(key, sprites.vertices().data(), sprites.vertices().size() * sizeof(SpriteVertex));
  add_words(key, sprites.indices().data(), sprites.indices().size() * sizeof(uint32_t));
  // Only a picture drawn over the static layer is kept: frames drawn whole
  // are the ones where the static things are changing.
  if (!kept.empty() && key == kept && moving_kept.valid) return true;
  kept = std::move(key);
  return false;
}

}  // namespace rb
