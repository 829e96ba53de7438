#pragma once
// What the drawing backend's source files share: its state between frames
// and the steps of a frame. GlBackend.cpp draws a frame whole;
// GlLayeredFrame.cpp draws it over the cached static layer.
#include "platform/render/GlApi.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/GlBackend.h"
#include "platform/render/GlFrameTarget.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlStaticLayer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderMath.h"
#include "platform/render/SpriteBuilder.h"

namespace rb {

class Camera;
class Light;
class Mesh;
class MeshRenderer;

namespace gl {

// How far a perspective camera's shadows reach, in world units.
inline constexpr float kShadowDistance = 80;

struct StreamBuffer {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizeiptr vbo_bytes = 0, ibo_bytes = 0;

  void create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
  }
  void destroy() {
    if (!vao) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    *this = {};
  }
  // Orphans the old storage each time: the driver need not wait for draws
  // still reading it.
  void fill(const void* v, GLsizeiptr vbytes, const void* i, GLsizeiptr ibytes) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    vbo_bytes = std::max(vbo_bytes, vbytes);
    glBufferData(GL_ARRAY_BUFFER, vbo_bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, v);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    ibo_bytes = std::max(ibo_bytes, ibytes);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibo_bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, i);
  }
};

void set_blend(BlendMode mode);
inline Vec3 rgb(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

struct MeshItem {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  const gl::GpuMesh* gpu;
  const Material* material;
  const Mat4* model;
  Aabb box;
  float depth;
};

// Merges boxes until no two touch.
void merge_boxes(std::vector<OverlayClip>& boxes);

}  // namespace gl

struct GlBackend::Impl {
  using MeshItem = gl::MeshItem;
  using StreamBuffer = gl::StreamBuffer;
  bool es = false;
  std::array<gl::LitProgram, gl::kLitVariants> lit;
  bool lit_failed[gl::kLitVariants] = {};
  const gl::LitProgram* bound = nullptr;
  long frame = 0;
  // Mesh variants still to be built ahead of their first draw, the next
  // one last; pictures drawn since the context was made.
  std::vector<unsigned> programs_ahead;
  long pictures = 0;
  void build_ahead(bool all);
  // What every mesh program shares within a frame; set on first use.
  struct Shared {
    Mat4 view_proj{1}, light_vp{1};
    Vec3 sun_dir{0, -1, 0}, sun_color{0}, sky{0}, ground{0};
    float shadow_strength = 0;
  } shared;
  gl::DepthProgram depth[2];  // plain, instanced
  gl::SpriteProgram sprite;
  // Overlay pieces without a texture (dims, bands, outlines).
  gl::SpriteProgram plain;
  // Sprites over the cached static layer, hidden by its depth; and the
  // program that copies that layer to the screen.
  gl::SpriteProgram sprite_over_layer;
  gl::CopyProgram copy;
  GLuint copy_vao = 0;
  // The sprite program this frame's transparent pass uses.
  const gl::SpriteProgram* sprite_in_use = &sprite;
  GLuint instance_vbo = 0;
  GLsizeiptr instance_bytes = 0;
  std::vector<gl::InstanceData> instances;
  gl::Resources res;
  gl::ShadowMap sun_shadow;  // the sun's shadow map of a frame drawn whole
  GLuint sun_map = 0;  // the shadow map this pass samples
  StreamBuffer sprites_buf;
  OverlayBatch one_off;  // for the draw_overlay calls that pass their triangles directly
  int width = 0, height = 0;
  // Whether the window's own framebuffer has depth. Without it, frames
  // that need depth are drawn into frame_target and copied in.
  bool window_depth = true;
  gl::FrameTarget frame_target{"frame image", "drawing straight into the window, without depth", false};
  // What this frame's scene draws into: the window (0) or frame_target.
  GLuint target_fbo = 0;
  void bind_target();
  // The finished scene from frame_target into the window.
  void present_frame();
  // The window's size, and the size this frame's scene was drawn at
  // (smaller with a render scale below 1; GlSceneScale.cpp).
  int window_w = 0, window_h = 0, scene_w = 0, scene_h = 0;
  bool scene_scaled() const { return target_fbo && (scene_w != width || scene_h != height); }
  // The scale this frame's scene is drawn at: `asked`, or 1 where a
  // smaller scene would blur what must stay sharp.
  float scene_scale(OverlayContext& ctx, float asked);
  // The smaller scene stretched over `into` (window-sized), filtered; with
  // `within` (window pixels, bottom-left origin) only that box.
  void upscale_scene(GLuint into, const OverlayClip* within);
  FrameStats stats;
  SpriteBuilder sprites;
  bool in_overlay = false;

  // Scratch lists kept between frames to avoid allocating every frame.
  std::vector<MeshItem> opaque, transparent, casters;
  // With the static layer: the opaque static meshes in view and every
  // static caster, kept out of the three lists above.
  std::vector<MeshItem> static_opaque, static_casters;
  Aabb static_receivers, static_caster_box;
  bool split_static = false;
  // Feature bits added to every mesh drawn (the static layer's passes).
  unsigned extra_features = 0;

  gl::StaticLayer layer;
  bool layer_shadows = false;  // the layer was drawn with the sun's shadows
  Mat4 layer_light_vp{1};
  std::vector<OverlayClip> regions;
  // Window pixel to the kept picture's texel, this frame.
  int layer_offset[2] = {0, 0};
  // The part of the moving casters' map that last frame drew into: cleared
  // again with this frame's part, so the rest of the map stays empty.
  OverlayClip moving_map_used{};
  OverlayClip moving_map_box() const;
  std::vector<const Light*> points;
  struct LightPass {
    const MeshItem* item;
    const Light* light;
    OverlayClip box;  // pixels, bottom-left origin here
  };
  std::vector<LightPass> light_passes;
  Mat4 view_proj{1};

  bool build(std::string& error);
  const gl::LitProgram* use_lit(unsigned features);
  void release_gl();
  void draw_scene(const Camera& cam, OverlayContext& ctx, int shadow_map_size, bool use_layer);

  // The steps of draw_scene, in order.
  struct FrameView {
    Mat4 view{1}, proj{1}, vp{1};
  };
  struct FrameLight {
    const Light* sun = nullptr;
    float sun_factor = 0;
    Vec3 sun_dir{0, -1, 0}, sun_col{0}, sky{0}, ground{0};
  };
  // A stretch of `instances` drawn with one item's mesh and material.
  struct Run {
    const MeshItem* item;
    size_t first, count;
  };
  void collect_meshes(const Frustum& frustum, const Vec3& eye, const Vec3& fwd);
  // No mesh, particle, billboard, line or text to draw: the frame needs no
  // depth. After collect_meshes.
  bool nothing_in_view() const;
  // No particles, billboards, lines or text would be drawn.
  bool no_sprites_shown() const;
  FrameLight frame_light();
  bool place_shadow_map(const Camera& cam, const FrameView& fv, const FrameLight& l, int shadow_map_size);
  void plan_draws(bool shadows);
  void make_runs(std::vector<const MeshItem*>& list, std::vector<Run>& runs,
                 const std::function<bool(const MeshItem&, const MeshItem&)>& same);
  void upload_instances();
  // With `only`, just that box of the map (texels) is cleared and drawn.
  void draw_shadow_map(GLuint fbo, int size, const OverlayClip* only = nullptr);
  void clear_frame(const Camera& cam);
  void begin_lit_pass(const Mat4& view_proj, const Mat4& sun_vp, const FrameLight& l);
  void draw_opaque(const FrameView& fv, const FrameLight& l, bool shadows);
  void build_sprites(const Mat4& view);
  bool sprites_built = false;  // this frame's, ahead of gather_sprites
  void gather_sprites(const Mat4& view);
  void draw_transparent(const FrameView& fv, const FrameLight& l, bool shadows);
  // This frame's plan, from collect_meshes to draw_opaque.
  Aabb receivers, caster_box;
  Mat4 light_vp{1};
  std::vector<Run> shadow_runs, mesh_runs;
  std::vector<const MeshItem*> alone;
  void bind_texture(GLenum unit, const Texture* t);
  struct PointSet {
    int n = 0;
    Vec4 pos[gl::kMaxPointLights], col[gl::kMaxPointLights];
  };
  // The nearest point lights that reach `it`; with `allow_passes`, lights
  // that cover only a small part of it go to light_passes instead.
  void gather_lights(const MeshItem& it, bool allow_passes, PointSet& out);
  unsigned features_for(const MeshItem& it, bool shadows_on, int points) const;
  void set_material(const gl::LitProgram& p, const Material& m);
  void set_cull(const MeshItem& it);
  void draw_mesh(const MeshItem& it, bool shadows_on, PointSet& lights);
  // Copies of one mesh share one draw: `first` indexes `instances`.
  void draw_instanced(const MeshItem& it, bool shadows_on, size_t first, size_t count);
  void bind_instances(GLuint vao, size_t first, bool normals);
  void unbind_instances(bool normals);
  void add_instance(const Mat4& model);
  std::vector<PointSet> point_sets;  // per opaque item, this frame
  void draw_light_passes();
  // The screen rectangle (pixels, bottom-left origin) of a world box; the
  // whole screen when any of it is behind a perspective camera.
  OverlayClip screen_box(const Aabb& b) const;
  void draw_sprites(const SpriteBatch& b, const Vec3& sprite_light);
  void overlay(const OverlayBatch& b);

  // Drawing over the cached static layer (GlLayeredFrame.cpp). False when
  // this frame is better drawn whole: nothing static, or the static things
  // changed since the last frame.
  bool draw_layered(const Camera& cam, OverlayContext& ctx, const FrameView& fv, const FrameLight& l,
                    int shadow_map_size);
  void layer_key(const Camera& cam, const FrameLight& l, int shadow_map_size, gl::LayerKey& key) const;
  bool sun_casts(const FrameLight& l, int shadow_map_size) const;
  void draw_static_layer(const Camera& cam, const FrameView& fv, const FrameLight& l, int shadow_map_size);
  void restore_layer(int dx, int dy);
  void find_shadow_regions(const FrameLight& l);
  void draw_shadow_regions(const FrameLight& l);
  void release_layer();

  // Keeping the last frame's scene (GlKeptScene.cpp): the key of what the
  // frame image holds, empty when it holds nothing to keep.
  gl::LayerKey kept;
  // True when this frame's scene is the one the frame image holds; else
  // its key is taken as the one the frame about to be drawn will hold.
  bool scene_unchanged(const Camera& cam, OverlayContext& ctx, const FrameView& fv, const FrameLight& l,
                       int shadow_map_size, bool use_layer);
  // The frame image's picture between frames over the same static layer
  // (GlMovingRegions.cpp): the layer shift it was restored with and the
  // boxes (window pixels, bottom-left origin) moving things were drawn in.
  struct KeptFrame {
    bool valid = false;
    int dx = 0, dy = 0, width = 0, height = 0;
    std::vector<OverlayClip> boxes;
  } moving_kept;
  std::vector<OverlayClip> moving_boxes;  // this frame's
  OverlayClip padded(OverlayClip b) const;
  // From this frame's moving meshes, sprites (built) and shadow regions.
  void find_moving_boxes();
  // Copies back from the layer only what moving things covered or cover
  // now; false when the whole layer must be copied.
  bool restore_moving_boxes(int dx, int dy);
  // Rewritten see-through meshes that lie where they are laid (track
  // marks), by triangle (GlKeptDecals.cpp): the screen box each covered in
  // the frame image's picture and a fingerprint of what it drew.
  struct DecalTriangle {
    OverlayClip box;
    uint64_t hash = 0;
  };
  struct DecalTrack {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    std::vector<DecalTriangle> triangles;
    bool seen;
  };
  std::vector<DecalTrack> decals;
  bool kept_decal(const MeshItem& it) const;
  // Adds to moving_boxes where those meshes' triangles changed, were or
  // went away.
  void find_decal_boxes();
  // Such a mesh only inside this frame's changed boxes, when it has them.
  void draw_decal(const MeshItem& it, bool shadows, PointSet& lights);
  // The frame image holds nothing worth keeping.
  void forget_kept_frame() {
    kept.clear();
    moving_kept.valid = false;
  }
  // This frame's changes to the frame image: all of it, or only these
  // boxes (pixels, bottom-left origin; none when the scene was kept).
  bool changed_all = true;
  std::vector<OverlayClip> changed_boxes;
  // The frame image with the interface pieces under a dim drawn over it
  // (GlComposedUnder.cpp): a paused match's dim and what it covers are
  // composed once, and again only where the scene changes.
  struct Composed {
    gl::FrameTarget image{"composed frame image", "drawing the dimmed pieces every frame", false, false};
    bool valid = false;
    std::vector<uint32_t> key;  // what the pieces were drawn from
  } composed;
  bool compose_pending = false;
  struct OverlayState {
    Mat4 px{1};
    const gl::SpriteProgram* in_use = nullptr;
    bool set_up[2] = {false, false};
    const Texture* bound_texture = nullptr;
    bool any_bound = false;
    GLuint vao = 0;  // the batch's
  };
  void draw_overlay_runs(const OverlayBatch& b, size_t from, size_t to, const OverlayClip* within, OverlayState& st);
  // The state overlay pieces draw with, again after something else drew
  // (a smaller scene scaled up): no depth, blended, the batch's vertices;
  // programs and textures are bound again as they are needed.
  void overlay_state(OverlayState& st);
  // Shows the frame image with the batch's pieces up to its last plain
  // piece over the whole window composed over it; returns how many pieces
  // that drew (0: none, the frame image was shown as it is).
  size_t compose_under(const OverlayBatch& b, OverlayState& st);
  // While probing, overlays are counted instead of drawn.
  bool probing = false;
  int probed = 0;
  // A window without a scene in view that shows what it showed the frame
  // before (GlStillWindow.cpp): the overlays' batches of the last frame,
  // and a copy of the window's picture once two frames in a row agreed.
  struct Still {
    gl::FrameTarget image{"copy of the window", "drawing a still menu every frame", false, false};
    std::vector<uint32_t> key;
    bool valid = false;
    bool copy_after = false;  // this frame is drawn and then copied
  } still;
  bool keep_still = true;
  // While recording, overlays add their batches to it instead of drawing.
  std::vector<uint32_t>* recording = nullptr;
  double recorded_area = 0;  // window pixels the recorded pieces cover
  void record_overlay(const OverlayBatch& b);
  // Nothing of the scene would be drawn (as nothing_in_view, before
  // collect_meshes).
  bool view_empty(const Camera& cam) const;
  // True when the last frame's copy was shown for this one.
  bool window_unchanged(const Camera* cam, OverlayContext& ctx);
  // After the frame is drawn: its copy, when window_unchanged asked for one.
  void copy_window();
};

}  // namespace rb
