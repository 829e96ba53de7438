#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderMath.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteBuilder.h"
#include "platform/render/TextMesh.h"

namespace rb {

namespace {

GlBackend* g_current = nullptr;

// How far a perspective camera's shadows reach, in world units.
constexpr float kShadowDistance = 80;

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

void set_blend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // The framebuffer's alpha stays opaque, so screenshots read as drawn.
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Vec3 rgb(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

struct MeshItem {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  const gl::GpuMesh* gpu;
  const Material* material;
  const Mat4* model;
  Aabb box;
  float depth;
};

}  // namespace

struct GlBackend::Impl {
  bool es = false;
  std::array<gl::LitProgram, gl::kLitVariants> lit;
  bool lit_failed[gl::kLitVariants] = {};
  const gl::LitProgram* bound = nullptr;
  long frame = 0;
  // What every mesh program shares within a frame; set on first use.
  struct Shared {
    Mat4 view_proj{1}, light_vp{1};
    Vec3 sun_dir{0, -1, 0}, sun_color{0}, sky{0}, ground{0};
    float shadow_strength = 0;
  } shared;
  gl::DepthProgram depth;
  gl::SpriteProgram sprite;
  gl::Resources res;
  GLuint shadow_fbo = 0, shadow_tex = 0;
  int shadow_size = 0;
  StreamBuffer sprites_buf, overlay_buf;
  int width = 0, height = 0;
  FrameStats stats;
  SpriteBuilder sprites;
  bool in_overlay = false;

  // Scratch lists kept between frames to avoid allocating every frame.
  std::vector<MeshItem> opaque, transparent, casters;
  std::vector<const Light*> points;

  bool build(std::string& error);
  const gl::LitProgram* use_lit(unsigned features);
  void release_gl();
  bool ensure_shadow_map(int size);
  void draw_scene(const Camera& cam, OverlayContext& ctx, int shadow_map_size);
  void bind_texture(GLenum unit, const Texture* t);
  void draw_mesh(const MeshItem& it, bool shadows_on);
  void draw_sprites(const SpriteBatch& b, const Vec3& sprite_light);
  void overlay(const OverlayVertex* v, size_t nv, const uint32_t* idx, size_t ni, const Texture* t, OverlayClip c);
};

bool GlBackend::Impl::build(std::string& error) {
  es = !epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  if ((!es && version < 33) || (es && version < 30)) {
    error = std::string("OpenGL ") + (es ? "ES 3.0" : "3.3") + " is needed but the driver offers only " +
            std::to_string(version / 10) + "." + std::to_string(version % 10);
    return false;
  }
  // The other mesh variants compile on first use; these prove the driver
  // takes our shaders.
  if (!gl::build_lit(es, 0, lit[0], error) || !gl::build_lit(es, gl::kLitShading, lit[gl::kLitShading], error) ||
      !gl::build_depth(es, depth, error) || !gl::build_sprite(es, sprite, error))
    return false;
  sprites_buf.create();
  overlay_buf.create();
  // Fixed attribute layouts of the two streamed buffers.
  glBindVertexArray(sprites_buf.vao);
  glBindBuffer(GL_ARRAY_BUFFER, sprites_buf.vbo);
  const GLsizei ss = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glBindVertexArray(overlay_buf.vao);
  glBindBuffer(GL_ARRAY_BUFFER, overlay_buf.vbo);
  const GLsizei os = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glBindVertexArray(0);
  // Front faces wind clockwise on screen in our left-handed world.
  glFrontFace(GL_CW);
  return true;
}

void GlBackend::Impl::release_gl() {
  res.destroy_all();
  sprites_buf.destroy();
  overlay_buf.destroy();
  for (auto& p : lit)
    if (p.id) glDeleteProgram(p.id);
  lit = {};
  bound = nullptr;
  for (GLuint* p : {&depth.id, &sprite.id})
    if (*p) {
      glDeleteProgram(*p);
      *p = 0;
    }
  if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
  if (shadow_tex) glDeleteTextures(1, &shadow_tex);
  shadow_fbo = shadow_tex = 0;
  shadow_size = 0;
}

bool GlBackend::Impl::ensure_shadow_map(int size) {
  size = std::clamp(size, 64, 4096);
  if (shadow_fbo && shadow_size == size) return true;
  if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
  if (shadow_tex) glDeleteTextures(1, &shadow_tex);
  glGenTextures(1, &shadow_tex);
  glBindTexture(GL_TEXTURE_2D, shadow_tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::warn("render: the shadow map framebuffer is incomplete; drawing without shadows");
    glDeleteFramebuffers(1, &shadow_fbo);
    shadow_fbo = 0;
    return false;
  }
  shadow_size = size;
  return true;
}

const gl::LitProgram* GlBackend::Impl::use_lit(unsigned features) {
  gl::LitProgram& p = lit[features];
  if (!p.id && !lit_failed[features]) {
    std::string error;
    if (!gl::build_lit(es, features, p, error)) {
      log::error("render: mesh shader variant ", features, " does not build: ", error);
      lit_failed[features] = true;
    }
  }
  if (!p.id) return nullptr;
  if (bound != &p) {
    glUseProgram(p.id);
    bound = &p;
  }
  if (p.frame != frame) {
    p.frame = frame;
    const Shared& f = shared;
    glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, &f.view_proj[0][0]);
    glUniformMatrix4fv(p.light_vp, 1, GL_FALSE, &f.light_vp[0][0]);
    glUniform3f(p.sun_dir, f.sun_dir.x, f.sun_dir.y, f.sun_dir.z);
    glUniform3f(p.sun_color, f.sun_color.x, f.sun_color.y, f.sun_color.z);
    glUniform3f(p.sky, f.sky.x, f.sky.y, f.sky.z);
    glUniform3f(p.ground, f.ground.x, f.ground.y, f.ground.z);
    glUniform1f(p.shadow_strength, f.shadow_strength);
    glUniform1i(p.tex, 0);
    glUniform1i(p.shadow_map, 1);
  }
  return &p;
}

void GlBackend::Impl::bind_texture(GLenum unit, const Texture* t) {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, res.texture(t ? *t : *Texture::white()));
}

void GlBackend::Impl::draw_mesh(const MeshItem& it, bool shadows_on) {
  const Material& m = *it.material;
  const bool lit_shading = m.shading == ShadingMode::Lit;

  // The nearest point lights that reach this object.
  Vec4 pos[gl::kMaxPointLights], col[gl::kMaxPointLights];
  int n = 0;
  if (lit_shading) {
    std::pair<float, const Light*> near[gl::kMaxPointLights];
    for (const Light* l : points) {
      const Vec3 p = l->transform().position();
      const Vec3 closest = glm::clamp(p, it.box.lo, it.box.hi);
      const float d = glm::length(p - closest);
      if (d >= l->range) continue;
      if (n < gl::kMaxPointLights) {
        near[n++] = {d, l};
      } else {
        auto worst = std::max_element(near, near + n, [](auto& a, auto& b) { return a.first < b.first; });
        if (d < worst->first) *worst = {d, l};
      }
    }
    for (int i = 0; i < n; ++i) {
      const Light* l = near[i].second;
      pos[i] = Vec4(l->transform().position(), l->range);
      col[i] = Vec4(rgb(l->color, l->intensity), 1);
    }
  }

  unsigned features = 0;
  if (lit_shading) features |= gl::kLitShading;
  if (lit_shading && shadows_on && it.renderer->receive_shadows) features |= gl::kLitShadows;
  unsigned slots = 0;
  if (n > 0) {
    const unsigned bucket = n <= 1 ? 0 : n <= 2 ? 1 : n <= 4 ? 2 : 3;
    slots = 1u << bucket;
    features |= gl::kLitPoints | bucket << gl::kLitSlotShift;
    for (unsigned i = static_cast<unsigned>(n); i < slots; ++i) {
      pos[i] = Vec4(0, -1e6f, 0, 1);
      col[i] = Vec4(0);
    }
  }
  if (m.main_texture) features |= gl::kLitTextured;
  if (m.vertex_colors) features |= gl::kLitVertexColors;
  const gl::LitProgram* p = use_lit(features);
  if (!p) return;

  const Mat4& model = *it.model;
  glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(p->normal_mat, 1, GL_FALSE, &nm[0][0]);
  glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform3f(p->emission, m.emission.r, m.emission.g, m.emission.b);
  if (m.main_texture) {
    glUniform4f(p->uv_st, m.texture_scale.x, m.texture_scale.y, m.texture_offset.x, m.texture_offset.y);
    bind_texture(GL_TEXTURE0, m.main_texture.get());
  }
  if (slots) {
    glUniform4fv(p->point_pos, static_cast<GLsizei>(slots), &pos[0][0]);
    glUniform4fv(p->point_color, static_cast<GLsizei>(slots), &col[0][0]);
  }

  // Closed primitives hide their back faces; meshes rewritten at run time
  // (track marks) and double-sided materials show both.
  if (m.double_sided || it.mesh->dynamic())
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glBindVertexArray(it.gpu->vao);
  glDrawElements(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr);
  stats.draw_calls++;
  stats.triangles += it.gpu->index_count / 3;
}

void GlBackend::Impl::draw_sprites(const SpriteBatch& b, const Vec3& sprite_light) {
  set_blend(b.blend);
  const Vec3 k = b.lit ? sprite_light : Vec3(1);
  glUniform4f(sprite.tint, k.x, k.y, k.z, 1);
  bind_texture(GL_TEXTURE0, b.texture);
  glBindVertexArray(sprites_buf.vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(b.first_index) * sizeof(uint32_t)));
  stats.draw_calls++;
  stats.triangles += static_cast<int>(b.index_count / 3);
}

void GlBackend::Impl::draw_scene(const Camera& cam, OverlayContext& ctx, int shadow_map_size) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Mat4 view = cam.view_matrix();
  const Mat4 proj = cam.projection_matrix(aspect);
  const Mat4 vp = proj * view;
  ctx.has_camera = true;
  ctx.view = view;
  ctx.projection = proj;
  const Frustum frustum(vp);
  const Vec3 eye = cam.transform().position();
  const Vec3 fwd = cam.transform().forward();

  // What is there to draw.
  opaque.clear();
  transparent.clear();
  casters.clear();
  Aabb receivers, caster_box;
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all()) {
    if (!r->mesh() || !r->is_active_and_enabled()) continue;
    const gl::GpuMesh* g = res.mesh(*r->mesh());
    if (!g) continue;
    const Mat4& model = r->transform().local_to_world();
    MeshItem it{r, r->mesh().get(), g, &r->drawn_material(), &model, world_box(r->mesh()->bounds(), model), 0};
    if (it.box.empty) continue;
    if (r->cast_shadows && it.material->blend == BlendMode::Opaque) {
      casters.push_back(it);
      caster_box.add(it.box);
    }
    if (!frustum.intersects(it.box)) continue;
    it.depth = glm::dot(it.box.center() - eye, fwd);
    if (r->receive_shadows && it.material->shading == ShadingMode::Lit) receivers.add(it.box);
    (it.material->blend == BlendMode::Opaque ? opaque : transparent).push_back(it);
  }

  // Lighting for the frame.
  const Light* sun = Light::sun();
  const float sf = sun ? sun->sun_factor() : 0;
  const Vec3 sun_dir = sun ? sun->direction() : Vec3(0, -1, 0);
  const Vec3 sun_col = sun ? rgb(sun->color, sun->intensity * sf) : Vec3(0);
  const Color amb = RenderSettings::effective_ambient(sf);
  const Vec3 sky = rgb(amb), ground = rgb(amb, 0.55f);
  points.clear();
  for (Light* l : Light::active_lights())
    if (l->type == LightType::Point && l->range > 0 && l->intensity > 0) points.push_back(l);

  // The sun's shadow map.
  Mat4 light_vp(1);
  bool shadows = sun && sun->shadows && sf > 0 && sun->shadow_strength > 0 && !receivers.empty && !casters.empty() &&
                 shadow_map_size > 0;
  if (shadows) {
    const float far_ndc =
        cam.orthographic ? 1.0f : std::min(1.0f, Vec4(proj * Vec4(0, 0, kShadowDistance, 1)).z / kShadowDistance);
    const Aabb seen = receivers.intersect(Frustum::corners_box(vp, far_ndc));
    shadows = !seen.empty && ensure_shadow_map(shadow_map_size);
    if (shadows) {
      light_vp = fit_shadow_projection(sun_dir, seen, caster_box, shadow_size);
      const Frustum light_frustum(light_vp);
      glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
      glViewport(0, 0, shadow_size, shadow_size);
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      glDisable(GL_CULL_FACE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      glUseProgram(depth.id);
      bound = nullptr;
      glUniformMatrix4fv(depth.light_vp, 1, GL_FALSE, &light_vp[0][0]);
      for (const MeshItem& it : casters) {
        if (!light_frustum.intersects(it.box)) continue;
        glUniformMatrix4fv(depth.model, 1, GL_FALSE, &(*it.model)[0][0]);
        glBindVertexArray(it.gpu->vao);
        glDrawElements(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr);
        stats.draw_calls++;
      }
      glDisable(GL_POLYGON_OFFSET_FILL);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      stats.shadows = true;
    }
  }

  // Clear.
  glDepthMask(GL_TRUE);
  if (cam.clear == CameraClear::SolidColor) {
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  // Opaque meshes, grouped by material to save state changes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  ++frame;
  bound = nullptr;
  shared.view_proj = vp;
  shared.light_vp = light_vp;
  shared.sun_dir = sun_dir;
  shared.sun_color = sun_col;
  shared.sky = sky;
  shared.ground = ground;
  shared.shadow_strength = sun ? std::clamp(sun->shadow_strength, 0.0f, 1.0f) : 0.0f;
  if (shadow_tex) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_tex);
  }
  // Front to back, so hidden pixels fail the depth test before shading.
  std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
  for (const MeshItem& it : opaque) draw_mesh(it, shadows);

  // Camera-facing things.
  sprites.begin(glm::inverse(view));
  for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::all())
    if (ps->is_active_and_enabled() && ps->particle_count() > 0) {
      sprites.add(*ps);
      stats.particles += ps->particle_count();
    }
  for (BillboardRenderer* b : RenderRegistry<BillboardRenderer>::all())
    if (b->is_active_and_enabled()) sprites.add(*b);
  for (LineRenderer* l : RenderRegistry<LineRenderer>::all())
    if (l->is_active_and_enabled()) sprites.add(*l);
  for (TextMesh* t : RenderRegistry<TextMesh>::all())
    if (t->is_active_and_enabled()) sprites.add(*t);
  const auto& batches = sprites.batches();
  if (!batches.empty()) {
    // Text layout may have added glyphs to an atlas: textures upload on bind.
    sprites_buf.fill(sprites.vertices().data(),
                     static_cast<GLsizeiptr>(sprites.vertices().size() * sizeof(SpriteVertex)),
                     sprites.indices().data(), static_cast<GLsizeiptr>(sprites.indices().size() * sizeof(uint32_t)));
  }

  // Everything see-through, back to front.
  struct Order {
    float depth;
    bool sprite;
    size_t index;
  };
  std::vector<Order> order;
  order.reserve(transparent.size() + batches.size());
  for (size_t i = 0; i < transparent.size(); ++i) order.push_back({transparent[i].depth, false, i});
  for (size_t i = 0; i < batches.size(); ++i) order.push_back({batches[i].depth, true, i});
  std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) { return a.depth > b.depth; });
  const Vec3 sprite_light = sky + sun_col * std::max(0.0f, -sun_dir.y);
  glDepthMask(GL_FALSE);
  bool sprite_program = false;
  for (const Order& o : order) {
    if (o.sprite) {
      if (!sprite_program) {
        glUseProgram(sprite.id);
        bound = nullptr;
        glUniformMatrix4fv(sprite.view_proj, 1, GL_FALSE, &vp[0][0]);
        glUniform1i(sprite.tex, 0);
        glDisable(GL_CULL_FACE);
        sprite_program = true;
      }
      draw_sprites(batches[o.index], sprite_light);
    } else {
      sprite_program = false;
      set_blend(transparent[o.index].material->blend);
      draw_mesh(transparent[o.index], shadows);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlBackend::Impl::overlay(const OverlayVertex* v, size_t nv, const uint32_t* idx, size_t ni, const Texture* t,
                              OverlayClip clip) {
  if (!in_overlay || !v || !idx || nv == 0 || ni == 0) return;
  for (size_t i = 0; i < ni; ++i)
    if (idx[i] >= nv) {
      log::warn("render: overlay index ", idx[i], " is past its ", nv, " vertices; not drawn");
      return;
    }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  set_blend(BlendMode::Alpha);
  glUseProgram(sprite.id);
  bound = nullptr;
  // Pixels, top-left origin, to clip space.
  Mat4 px(1);
  px[0][0] = 2.0f / static_cast<float>(width);
  px[1][1] = -2.0f / static_cast<float>(height);
  px[3][0] = -1;
  px[3][1] = 1;
  glUniformMatrix4fv(sprite.view_proj, 1, GL_FALSE, &px[0][0]);
  glUniform1i(sprite.tex, 0);
  glUniform4f(sprite.tint, 1, 1, 1, 1);
  bind_texture(GL_TEXTURE0, t);
  if (clip.width > 0 && clip.height > 0) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, height - (clip.y + clip.height), clip.width, clip.height);
  }
  overlay_buf.fill(v, static_cast<GLsizeiptr>(nv * sizeof(OverlayVertex)), idx,
                   static_cast<GLsizeiptr>(ni * sizeof(uint32_t)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ni), GL_UNSIGNED_INT, nullptr);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  stats.draw_calls++;
  stats.triangles += static_cast<int>(ni / 3);
}

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

GlBackend::~GlBackend() {
  if (g_current == this) {
    impl_->release_gl();
    g_current = nullptr;
  }
}

bool GlBackend::init(std::string& error) {
  if (!impl_->build(error)) {
    impl_->release_gl();
    return false;
  }
  g_current = this;
  return true;
}

bool GlBackend::recreate(std::string& error) {
  // The old names died with the old context: drop them without deleting.
  impl_->res.forget_all();
  impl_->sprites_buf = {};
  impl_->overlay_buf = {};
  impl_->lit = {};
  for (bool& f : impl_->lit_failed) f = false;
  impl_->bound = nullptr;
  impl_->depth = {};
  impl_->sprite = {};
  impl_->shadow_fbo = impl_->shadow_tex = 0;
  impl_->shadow_size = 0;
  if (g_current == this) g_current = nullptr;
  return init(error);
}

void GlBackend::set_framebuffer_size(int width, int height) {
  impl_->width = std::max(0, width);
  impl_->height = std::max(0, height);
}
int GlBackend::framebuffer_width() const { return impl_->width; }
int GlBackend::framebuffer_height() const { return impl_->height; }
const FrameStats& GlBackend::stats() const { return impl_->stats; }
GlBackend* GlBackend::current() { return g_current; }
uint32_t GlBackend::texture_name(const Texture& tex) { return impl_->res.texture(tex); }

void GlBackend::draw() {
  Impl& d = *impl_;
  d.stats = {};
  d.res.collect();
  // A minimised or zero-sized window has nothing to draw into.
  if (d.width <= 0 || d.height <= 0) return;
  Camera::set_target_size({static_cast<float>(d.width), static_cast<float>(d.height)});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, d.width, d.height);
  OverlayContext ctx;
  ctx.framebuffer_width = d.width;
  ctx.framebuffer_height = d.height;
  ctx.time = static_cast<float>(Time::unscaled_time());
  const Camera* cam = Camera::main();
  if (!cam) {
    const auto all = Camera::all_cameras();
    if (!all.empty()) cam = all.front();
  }
  if (cam) {
    d.draw_scene(*cam, ctx, shadow_map_size);
  } else {
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  d.in_overlay = true;
  run_overlays(ctx);
  d.in_overlay = false;
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

bool GlBackend::read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = impl_->width;
  height = impl_->height;
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void Renderer::draw_overlay(const OverlayVertex* vertices, size_t vertex_count, const uint32_t* indices,
                            size_t index_count, const Texture* texture, OverlayClip clip) {
  if (GlBackend* b = GlBackend::current()) b->draw_overlay(vertices, vertex_count, indices, index_count, texture, clip);
}

void GlBackend::draw_overlay(const OverlayVertex* v, size_t nv, const uint32_t* idx, size_t ni, const Texture* t,
                             OverlayClip clip) {
  impl_->overlay(v, nv, idx, ni, t, clip);
}

}  // namespace rb
