#include "platform/render/GlBackend.h"

#include "platform/render/GlBackendImpl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <tuple>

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

// The backend whose GL objects are live. init sets it once build has succeeded, the destructor and
// recreate clear it, and draw returns early on a backend that is not this one.
GlBackend* g_current = nullptr;

// Share of the sunlight on the ground that it reflects back up (a middling
// floor: sand, grass and ice all lie near it).
constexpr float kGroundBounce = 0.5f;

}  // namespace

namespace gl {

// Opaque just switches blending off and leaves the blend function as it was. With Alpha, a source
// alpha of 0.25 over an opaque pixel gives 0.25 + 1 * 0.75 = 1, so the target's alpha stays at 1;
// Additive keeps the target's alpha by weighting the source's with zero.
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

}  // namespace gl

using gl::rgb;
using gl::set_blend;


bool GlBackend::Impl::build(std::string& error) {
  es = !rb::gl::is_desktop_gl();
  const int version = rb::gl::gl_version();
  if ((!es && version < 33) || (es && version < 30)) {
    error = std::string("OpenGL ") + (es ? "ES 3.0" : "3.3") + " is needed but the driver offers only " +
            std::to_string(version / 10) + "." + std::to_string(version % 10);
    return false;
  }
  // The other mesh variants compile on first use; these prove the driver
  // takes our shaders.
  if (!gl::build_lit(es, 0, lit[0], error) || !gl::build_lit(es, gl::kLitShading, lit[gl::kLitShading], error) ||
      !gl::build_depth(es, false, depth[0], error) || !gl::build_depth(es, true, depth[1], error) ||
      !gl::build_sprite(es, sprite, error))
    return false;
  // Without these every frame is drawn whole, as it always can be.
  std::string why;
  if (!gl::build_sprite(es, plain, why, false, true)) {
    log::warn("render: plain overlay pieces read the white texture, their own shader does not build: ", why);
    plain = {};
  }
  if (!gl::build_sprite(es, sprite_over_layer, why, true) || !gl::build_copy(es, copy, why)) {
    log::warn("render: drawing every frame whole, the static layer's shaders do not build: ", why);
    for (GLuint* p : {&sprite_over_layer.id, &copy.id})
      if (*p) {
        glDeleteProgram(*p);
        *p = 0;
      }
  }
#ifdef __EMSCRIPTEN__
  // In the browser a program is built where it is first drawn, and one
  // takes from a few to over a hundred milliseconds there: a match would
  // stall when a torch first lights or a pickup first shows. So all of
  // them are built while loading: a few each frame of the menu, the rest
  // before the first frame that draws meshes. (Software GL on the desktop
  // links in a millisecond or two and pays at the first draw instead,
  // which its shader cache keeps from one run to the next; each program
  // built ahead there would only add to the memory.)
  programs_ahead = gl::every_lit_variant();
  std::reverse(programs_ahead.begin(), programs_ahead.end());
#endif
  glGenVertexArrays(1, &copy_vao);
  if (sprite_over_layer.id) {
    glUseProgram(sprite_over_layer.id);
    glUniform1i(sprite_over_layer.static_depth, 3);
    glUseProgram(0);
  }
  glGenBuffers(1, &instance_vbo);
  sprites_buf.create();
  // Fixed attribute layout of the streamed sprite buffer.
  glBindVertexArray(sprites_buf.vao);
  glBindBuffer(GL_ARRAY_BUFFER, sprites_buf.vbo);
  const GLsizei ss = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glBindVertexArray(0);
  // Front faces wind clockwise on screen in our left-handed world.
  glFrontFace(GL_CW);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depth_kind = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth_kind);
  // A driver that will not say is taken to have given what was asked for
  // before there was a choice: depth.
  window_depth = glGetError() != GL_NO_ERROR || depth_kind != GL_NONE;
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

// Goes back to the frame being drawn, which is the window when target_fbo is 0. A pass that binds
// a framebuffer of its own, such as the shadow map, must end with this, as it also restores the
// viewport.
void GlBackend::Impl::bind_target() {
  glBindFramebuffer(GL_FRAMEBUFFER, target_fbo);
  glViewport(0, 0, width, height);
}

// One copy of the finished picture into the window. Software GL counts
// about 15% fewer instructions for a blit than for a triangle over the
// screen, and a window without depth has none to clear each frame.
void GlBackend::Impl::present_frame() {
  if (scene_scaled()) {
    upscale_scene(0, nullptr);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  stats.offscreen = true;
}

void GlBackend::Impl::release_gl() {
  res.destroy_all();
  sprites_buf.destroy();
  for (auto& p : lit)
    if (p.id) glDeleteProgram(p.id);
  lit = {};
  bound = nullptr;
  if (instance_vbo) glDeleteBuffers(1, &instance_vbo);
  instance_vbo = 0;
  instance_bytes = 0;
  for (GLuint* p : {&depth[0].id, &depth[1].id, &sprite.id, &plain.id, &sprite_over_layer.id, &copy.id})
    if (*p) {
      glDeleteProgram(*p);
      *p = 0;
    }
  if (copy_vao) glDeleteVertexArrays(1, &copy_vao);
  copy_vao = 0;
  sun_shadow.destroy();
  frame_target.destroy();
  composed.image.destroy();
  still.image.destroy();
  still.valid = false;
  composed.valid = false;
  release_layer();
}

// Each frame of a screen without meshes (the menu) builds a few, until
// its share of the frame is spent; a frame with meshes builds the rest
// first, as part of loading what it shows. The first picture waits for
// none of them.
void GlBackend::Impl::build_ahead(bool all) {
  constexpr double kShareMs = 4;
  const auto start = std::chrono::steady_clock::now();
  while (!programs_ahead.empty()) {
    const unsigned features = programs_ahead.back();
    programs_ahead.pop_back();
    if (lit[features].id || lit_failed[features]) continue;
    std::string error;
    if (!gl::build_lit(es, features, lit[features], error)) {
      log::error("render: mesh shader variant ", features, " does not build: ", error);
      lit_failed[features] = true;
    }
    if (!all && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= kShareMs)
      break;
  }
}

const gl::LitProgram* GlBackend::Impl::use_lit(unsigned features) {
  gl::LitProgram& p = lit[features];
  if (!p.id && !lit_failed[features]) {
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    if (!gl::build_lit(es, features, p, error)) {
      log::error("render: mesh shader variant ", features, " does not build: ", error);
      lit_failed[features] = true;
    }
    log::debug("render: mesh shader variant ", features, " built at frame ", frame, " in ", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), " ms");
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
    glUniform1i(p.moving_shadow_map, 2);
    glUniform1i(p.static_depth, 3);
    glUniform2i(p.layer_offset, layer_offset[0], layer_offset[1]);
  }
  return &p;
}

// A null texture stands for plain white, so untextured draws need no case of their own. The unit
// stays active after the call.
void GlBackend::Impl::bind_texture(GLenum unit, const Texture* t) {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, res.texture(t ? *t : *Texture::white()));
}

// Finds the pixels a box may cover, counted from the bottom left as glScissor wants them. In a
// window 800 wide, a corner at x / w = 0.5 lands on (0.25 + 0.5) * 800 = 600. The edges are
// rounded outwards and clamped to the window, so a box wholly off one side comes out with no width
// or height.
OverlayClip GlBackend::Impl::screen_box(const Aabb& b) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec3& c : b.corners()) {
    const Vec4 clip = view_proj * Vec4(c, 1);
    // A corner level with the eye or behind it has no usable projection: dividing by its w would
    // blow up or mirror the point. The whole window is the answer that cannot cut anything off.
    if (clip.w <= 1e-4f) return {0, 0, width, height};
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * width, y = (clip.y / clip.w * 0.5f + 0.5f) * height;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  const int ix0 = std::clamp(static_cast<int>(std::floor(x0)), 0, width);
  const int iy0 = std::clamp(static_cast<int>(std::floor(y0)), 0, height);
  const int ix1 = std::clamp(static_cast<int>(std::ceil(x1)), 0, width);
  const int iy1 = std::clamp(static_cast<int>(std::ceil(y1)), 0, height);
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Adds the lights queued by gather_lights, each as a second draw of its mesh within the light's
// screen box. It must follow the opaque draws, because GL_EQUAL lets a pixel through only where
// that mesh already laid down the same depth. plan_draws keeps these meshes out of the instanced
// runs, so both draws place them through the model uniform.
void GlBackend::Impl::draw_light_passes() {
  if (light_passes.empty()) return;
  glDepthFunc(GL_EQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colours are summed onto the picture, while the target's alpha is left alone.
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  glEnable(GL_SCISSOR_TEST);
  for (const LightPass& lp : light_passes) {
    const MeshItem& it = *lp.item;
    const Material& m = *it.material;
    // The slot bits stay 0, which is what features_for gives for a single light and fits the one
    // position and colour uploaded below.
    unsigned features = gl::kLitLightPass | gl::kLitShading | gl::kLitPoints | (extra_features & gl::kLitStaticDepth);
    if (m.main_texture) features |= gl::kLitTextured;
    if (m.vertex_colors) features |= gl::kLitVertexColors;
    const gl::LitProgram* p = use_lit(features);
    if (!p) continue;
    glScissor(lp.box.x, lp.box.y, lp.box.width, lp.box.height);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, &(*it.model)[0][0]);
    // The inverse transpose keeps normals at right angles to the surface when the model is scaled
    // unevenly, which the plain model matrix would not.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(*it.model)));
    glUniformMatrix3fv(p->normal_mat, 1, GL_FALSE, &nm[0][0]);
    glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (m.main_texture) {
      glUniform4f(p->uv_st, m.texture_scale.x, m.texture_scale.y, m.texture_offset.x, m.texture_offset.y);
      bind_texture(GL_TEXTURE0, m.main_texture.get());
    }
    const Vec4 pos(lp.light->transform().drawn_position(), lp.light->range);
    const Vec4 col(rgb(lp.light->color, lp.light->intensity), 1);
    glUniform4fv(p->point_pos, 1, &pos[0]);
    glUniform4fv(p->point_color, 1, &col[0]);
    if (m.double_sided || it.mesh->dynamic())
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glBindVertexArray(it.gpu->vao);
    glDrawElements(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr);
    stats.draw_calls++;
    stats.triangles += it.gpu->index_count / 3;
  }
  // Puts back the state that later passes count on, the depth comparison and depth writes above
  // all.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

// Picks the point lights that reach a mesh's box, at most kMaxPointLights of them. With
// allow_passes, a light covering little of the mesh is queued in light_passes instead, along with
// the address of the item, so the item must not move until draw_light_passes has run. Unlit
// materials get none.
void GlBackend::Impl::gather_lights(const MeshItem& it, bool allow_passes, PointSet& out) {
  out.n = 0;
  if (it.material->shading != ShadingMode::Lit || points.empty()) return;
  std::pair<float, const Light*> near[gl::kMaxPointLights];
  int n = 0;
  OverlayClip own{};
  bool own_known = false;
  for (const Light* l : points) {
    const Vec3 p = l->transform().drawn_position();
    // The point of the box nearest to the light; for a light inside the box this is the light
    // itself, and the distance is 0.
    const Vec3 closest = glm::clamp(p, it.box.lo, it.box.hi);
    const float d = glm::length(p - closest);
    if (d >= l->range) continue;
    if (allow_passes) {
      // A light that reaches only a small part of a big object is added
      // afterwards over just that part.
      if (!own_known) {
        // The mesh's own screen box is worked out for the first light that reaches it and then
        // reused, as it is the same for all of them.
        own = screen_box(it.box);
        own_known = true;
      }
      Aabb reach;
      reach.add(p - Vec3(l->range));
      reach.add(p + Vec3(l->range));
      const OverlayClip lb = screen_box(reach.intersect(it.box));
      const long own_area = static_cast<long>(own.width) * own.height;
      const long light_area = static_cast<long>(lb.width) * lb.height;
      // The limit is a third of the mesh's screen area. With 90000 pixels of mesh, a light over
      // 20000 gets its own pass (60000 < 90000), while one over 30000 stays in the main draw. A
      // light whose box covers no pixels is dropped.
      if (light_area * 3 < own_area) {
        if (light_area > 0) light_passes.push_back({&it, l, lb});
        continue;
      }
    }
    if (n < gl::kMaxPointLights) {
      near[n++] = {d, l};
    } else {
      // The slots are full: the farthest light kept so far gives way if this one is nearer, so the
      // nearest ones remain whatever order they come in.
      auto worst = std::max_element(near, near + n, [](auto& a, auto& b) { return a.first < b.first; });
      if (d < worst->first) *worst = {d, l};
    }
  }
  for (int i = 0; i < n; ++i) {
    const Light* l = near[i].second;
    out.pos[i] = Vec4(l->transform().drawn_position(), l->range);
    out.col[i] = Vec4(rgb(l->color, l->intensity), 1);
  }
  out.n = n;
}

// Turns a mesh's material and lighting into the bits that choose its shader variant. Unlit
// materials get no shadow or point light bits.
unsigned GlBackend::Impl::features_for(const MeshItem& it, bool shadows_on, int n) const {
  const Material& m = *it.material;
  unsigned f = 0;
  if (m.shading == ShadingMode::Lit) {
    f |= gl::kLitShading;
    if (shadows_on && it.renderer->receive_shadows) f |= gl::kLitShadows;
    // The light count is rounded up to a size class, so that fewer variants need compiling: 1
    // light gives code 0, 2 give 1, 3 or 4 give 2, and more give 3.
    if (n > 0) f |= gl::kLitPoints | (n <= 1 ? 0u : n <= 2 ? 1u : n <= 4 ? 2u : 3u) << gl::kLitSlotShift;
  }
  if (m.main_texture) f |= gl::kLitTextured;
  if (m.vertex_colors) f |= gl::kLitVertexColors;
  f |= extra_features & gl::kLitStaticDepth;
  // Moving shadows add to the ordinary shadow lookup, so the bit is dropped for a mesh that
  // receives no shadows.
  if (f & gl::kLitShadows) f |= extra_features & gl::kLitMovingShadows;
  return f;
}

// Expects p to be the current program, as glUniform writes to whichever one is in use.
void GlBackend::Impl::set_material(const gl::LitProgram& p, const Material& m) {
  glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
  if (m.main_texture) {
    glUniform4f(p.uv_st, m.texture_scale.x, m.texture_scale.y, m.texture_offset.x, m.texture_offset.y);
    bind_texture(GL_TEXTURE0, m.main_texture.get());
  }
}

void GlBackend::Impl::set_cull(const MeshItem& it) {
  // Closed primitives hide their back faces; meshes rewritten at run time
  // (track marks) and double-sided materials show both.
  if (it.material->double_sided || it.mesh->dynamic())
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

// Draws one mesh with its own matrix and lights. lights is not const because its unused slots are
// filled in here, so the caller's set is changed beyond its first n entries.
void GlBackend::Impl::draw_mesh(const MeshItem& it, bool shadows_on, PointSet& lights) {
  const unsigned features = features_for(it, shadows_on, lights.n);
  const gl::LitProgram* p = use_lit(features);
  if (!p) return;
  const Mat4& model = *it.model;
  glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(p->normal_mat, 1, GL_FALSE, &nm[0][0]);
  set_material(*p, *it.material);
  if (features & gl::kLitPoints) {
    const int slots = static_cast<int>(gl::lit_point_slots(features));
    // A variant may have more slots than there are lights. Three lights in a variant with four
    // slots leave entry 3, which gets black and a place far below the world, so it adds nothing
    // instead of showing leftover values.
    for (int i = lights.n; i < slots; ++i) {
      lights.pos[i] = Vec4(0, -1e6f, 0, 1);
      lights.col[i] = Vec4(0);
    }
    glUniform4fv(p->point_pos, slots, &lights.pos[0][0]);
    glUniform4fv(p->point_color, slots, &lights.col[0][0]);
  }
  set_cull(it);
  glBindVertexArray(it.gpu->vao);
  glDrawElements(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr);
  stats.draw_calls++;
  stats.triangles += it.gpu->index_count / 3;
}

// Packs the model matrix and its normal matrix as plain floats. bind_instances reads them back
// column by column, so the two must agree on the layout.
void GlBackend::Impl::add_instance(const Mat4& model) {
  gl::InstanceData d;
  std::copy_n(&model[0][0], 16, d.model);
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  std::copy_n(&nm[0][0], 9, d.normal);
  instances.push_back(d);
}

// Points attributes 4 to 7 at the model matrix's columns and, with normals, 8 to 10 at the normal
// matrix's. The attribute offsets start at the run's first instance, because the draw call itself
// counts from 0. All this is recorded in the mesh's own vertex array, so unbind_instances must
// follow the draw.
void GlBackend::Impl::bind_instances(GLuint vao, size_t first, bool normals) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
  const GLsizei stride = sizeof(gl::InstanceData);
  const uintptr_t base = first * sizeof(gl::InstanceData);
  for (GLuint k = 0; k < 4; ++k) {
    glEnableVertexAttribArray(4 + k);
    glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + k * 16));
    // A divisor of 1 moves the attribute on once per copy, not once per vertex.
    glVertexAttribDivisor(4 + k, 1);
  }
  if (normals)
    for (GLuint k = 0; k < 3; ++k) {
      glEnableVertexAttribArray(8 + k);
      glVertexAttribPointer(8 + k, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(gl::InstanceData, normal) + k * 12));
      glVertexAttribDivisor(8 + k, 1);
    }
}

// Needs the same vertex array still bound, and the same normals value bind_instances was given.
void GlBackend::Impl::unbind_instances(bool normals) {
  // The mesh's own vertex array is also drawn one copy at a time.
  for (GLuint a = 4; a < (normals ? 11u : 8u); ++a) glDisableVertexAttribArray(a);
}

// Draws a run of alike meshes in one call. The first item's material, shadow setting and culling
// serve for all, which holds because plan_draws groups by just those. No point lights are passed:
// meshes that have some are drawn alone.
void GlBackend::Impl::draw_instanced(const MeshItem& it, bool shadows_on, size_t first, size_t count) {
  const gl::LitProgram* p = use_lit(features_for(it, shadows_on, 0) | gl::kLitInstanced);
  if (!p) return;
  set_material(*p, *it.material);
  set_cull(it);
  bind_instances(it.gpu->vao, first, true);
  glDrawElementsInstanced(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  unbind_instances(true);
  stats.draw_calls++;
  stats.triangles += it.gpu->index_count / 3 * static_cast<int>(count);
}

void GlBackend::Impl::draw_sprites(const SpriteBatch& b, const Vec3& sprite_light) {
  set_blend(b.blend);
  const Vec3 k = b.lit ? sprite_light : Vec3(1);
  glUniform4f(sprite.tint, k.x, k.y, k.z, 1);
  bind_texture(GL_TEXTURE0, b.texture);
  glBindVertexArray(sprites_buf.vao);
  // The last argument is a byte offset into the index buffer, not an index: a batch starting at
  // index 6 begins at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(b.first_index) * sizeof(uint32_t)));
  stats.draw_calls++;
  stats.triangles += static_cast<int>(b.index_count / 3);
}

void GlBackend::Impl::draw_scene(const Camera& cam, OverlayContext& ctx, int shadow_map_size, bool use_layer) {
  // The window's shape, also when the scene is drawn smaller.
  const float aspect = static_cast<float>(window_w) / static_cast<float>(window_h);
  FrameView fv;
  fv.view = cam.view_matrix();
  fv.proj = cam.projection_matrix(aspect);
  fv.vp = fv.proj * fv.view;
  ctx.has_camera = true;
  ctx.view = fv.view;
  ctx.projection = fv.proj;
  view_proj = fv.vp;

  const Frustum frustum(fv.vp);
  const FrameLight light = frame_light();
  split_static = use_layer && copy.id && sprite_over_layer.id;
  collect_meshes(frustum, cam.transform().position(), cam.transform().forward());
  // Nothing to test depth against (a menu's backdrop alone): straight into
  // the window, which saves copying the whole picture.
  if (target_fbo && nothing_in_view()) {
    target_fbo = 0;
    width = window_w;
    height = window_h;
    bind_target();
  }
  // Only the frame image keeps its picture from one frame to the next.
  if (!target_fbo) {
    forget_kept_frame();
  } else if (scene_unchanged(cam, ctx, fv, light, shadow_map_size, use_layer)) {
    // The picture shown is the one drawn over the static layer before.
    stats.scene_kept = true;
    stats.static_layer = StaticLayerUse::Reused;
    changed_all = false;
    changed_boxes.clear();
    return;
  }
  if (split_static) {
    if (draw_layered(cam, ctx, fv, light, shadow_map_size)) return;
    split_static = false;
    // Every static mesh went to static_opaque: with none there (a menu, a
    // scene without an arena) the lists already are those of a whole frame.
    if (!static_opaque.empty()) collect_meshes(frustum, cam.transform().position(), cam.transform().forward());
  }
  stats.static_layer = StaticLayerUse::None;
  moving_kept.valid = false;
  const bool shadows = place_shadow_map(cam, fv, light, shadow_map_size);
  plan_draws(shadows);
  upload_instances();
  if (shadows) draw_shadow_map(sun_shadow.fbo, sun_shadow.size);
  clear_frame(cam);
  // Backdrops draw with GL of their own, before any mesh.
  in_overlay = true;
  run_overlays(ctx, true);
  in_overlay = false;
  glViewport(0, 0, width, height);
  sun_map = shadows ? sun_shadow.tex : 0;
  draw_opaque(fv, light, shadows);
  sun_map = 0;
  gather_sprites(fv.view);
  draw_transparent(fv, light, shadows);
  glBindVertexArray(0);
}

// Sorts the enabled meshes into the lists the later steps read, and sums up the boxes that
// place_shadow_map fits the shadow to. With split_static set, opaque static meshes go to lists of
// their own.
void GlBackend::Impl::collect_meshes(const Frustum& frustum, const Vec3& eye, const Vec3& fwd) {
  opaque.clear();
  transparent.clear();
  casters.clear();
  static_opaque.clear();
  static_casters.clear();
  receivers = Aabb();
  caster_box = Aabb();
  static_receivers = Aabb();
  static_caster_box = Aabb();
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all()) {
    if (!r->mesh() || !r->is_active_and_enabled()) continue;
    const gl::GpuMesh* g = res.mesh(*r->mesh());
    if (!g) continue;
    const Mat4& model = r->transform().drawn_to_world();
    // The item points to the mesh, matrix and material and copies none of them, so they must stay
    // put until the frame is drawn.
    MeshItem it{r, r->mesh().get(), g, &r->drawn_material(), &model, world_box(r->mesh()->bounds(), model), 0};
    if (it.box.empty) continue;
    const bool opaque_one = it.material->blend == BlendMode::Opaque;
    const bool still = split_static && r->is_static && opaque_one;
    // Casters are taken before the view test, since a mesh outside the picture can still throw its
    // shadow into it. See-through meshes cast none.
    if (r->cast_shadows && opaque_one) {
      (still ? static_casters : casters).push_back(it);
      (still ? static_caster_box : caster_box).add(it.box);
    }
    // Static meshes out of view still count: the kept picture reaches past
    // the window's edges, and its key must not change as they come and go.
    if (!still && !frustum.intersects(it.box)) continue;
    // Distance of the box's centre along the view direction; the sorting of opaque and see-through
    // meshes both go by it.
    it.depth = glm::dot(it.box.center() - eye, fwd);
    if (r->receive_shadows && it.material->shading == ShadingMode::Lit) (still ? static_receivers : receivers).add(it.box);
    (still ? static_opaque : opaque_one ? opaque : transparent).push_back(it);
  }
}

// Works out the sun and sky light for the frame and refills points, which gather_lights reads.
// Without a sun the sunlight is black and its direction straight down, so later sums need no
// special case. The ground's share follows the sun's height: with sun_dir.y at -0.6, it gets 0.6 *
// 0.5 = 0.3 of the sunlight, and nothing from a sun below the horizon.
GlBackend::Impl::FrameLight GlBackend::Impl::frame_light() {
  FrameLight l;
  l.sun = Light::sun();
  l.sun_factor = l.sun ? l.sun->sun_factor() : 0;
  l.sun_dir = l.sun ? l.sun->direction() : Vec3(0, -1, 0);
  l.sun_col = l.sun ? rgb(l.sun->color, l.sun->intensity * l.sun_factor) : Vec3(0);
  const Color amb = RenderSettings::effective_ambient(l.sun_factor);
  l.sky = rgb(amb);
  // The lower half of the sky light is what the ground sends back up: some
  // of the ambient and, by day, some of the sunlight falling on it. Without
  // that bounce a face turned from the sun (a wall's side on the winner
  // screen's slanted view) shows nearly black beside the bright floor.
  l.ground = rgb(amb, 0.55f) + l.sun_col * (std::max(0.0f, -l.sun_dir.y) * kGroundBounce);
  points.clear();
  for (Light* p : Light::active_lights())
    if (p->type == LightType::Point && p->range > 0 && p->intensity > 0) points.push_back(p);
  return l;
}

// Decides whether the frame has sun shadows and, if so, sets light_vp. It reads the receivers and
// casters that collect_meshes left, so it must run after it. On false light_vp is the identity, or
// no use is made of it.
bool GlBackend::Impl::place_shadow_map(const Camera& cam, const FrameView& fv, const FrameLight& l,
                                       int shadow_map_size) {
  light_vp = Mat4(1);
  const Light* sun = l.sun;
  bool shadows = sun && sun->shadows && l.sun_factor > 0 && sun->shadow_strength > 0 && !receivers.empty &&
                 !casters.empty() && shadow_map_size > 0;
  if (!shadows) return false;
  // For a perspective camera, the depth that kShadowDistance has after projection, which cuts the
  // view volume short there. It is capped at 1, the camera's own far plane, when that is nearer.
  const float far_ndc =
      cam.orthographic ? 1.0f : std::min(1.0f, Vec4(fv.proj * Vec4(0, 0, gl::kShadowDistance, 1)).z / gl::kShadowDistance);
  // Fitting to just the receivers in view spends the map's texels on what the picture shows.
  const Aabb seen = receivers.intersect(Frustum::corners_box(fv.vp, far_ndc));
  // ensure may fail to provide the map; the frame is then drawn without shadows.
  shadows = !seen.empty && sun_shadow.ensure(shadow_map_size);
  if (shadows) light_vp = fit_shadow_projection(l.sun_dir, seen, caster_box, sun_shadow.size);
  return shadows;
}

// Turns neighbours that count as the same into runs and appends their matrices to instances in one
// unbroken stretch. The list must be sorted so that equals are adjacent. With instances empty, the
// list A A A B gives the runs (A, first 0, count 3) and (B, first 3, count 1).
void GlBackend::Impl::make_runs(std::vector<const MeshItem*>& list, std::vector<Run>& runs,
                                const std::function<bool(const MeshItem&, const MeshItem&)>& same) {
  for (size_t i = 0; i < list.size();) {
    size_t j = i + 1;
    while (j < list.size() && same(*list[i], *list[j])) ++j;
    const size_t first = instances.size();
    for (size_t k = i; k < j; ++k) add_instance(*list[k]->model);
    runs.push_back({list[i], first, j - i});
    i = j;
  }
}

// Copies of one mesh become one instanced draw (runs); what a torch lights,
// or what takes light passes, is drawn alone.
void GlBackend::Impl::plan_draws(bool shadows) {
  // instances is shared by the shadow and the mesh runs, and a run's first counts from its start,
  // so it is cleared here once and not between the two.
  instances.clear();
  shadow_runs.clear();
  mesh_runs.clear();
  if (shadows) {
    const Frustum light_frustum(light_vp);
    std::vector<const MeshItem*> seen_by_sun;
    // Shadows fall downwards: what lies wholly below every receiver (the
    // ground itself) darkens nothing and is left out.
    const float lowest = receivers.lo.y + 1e-3f;
    for (const MeshItem& it : casters)
      if (it.box.hi.y > lowest && light_frustum.intersects(it.box)) seen_by_sun.push_back(&it);
    // Sorting by mesh brings copies together. Which mesh comes first does not matter in a pass
    // that writes nothing but depth.
    std::stable_sort(seen_by_sun.begin(), seen_by_sun.end(),
                     [](const MeshItem* a, const MeshItem* b) { return a->gpu < b->gpu; });
    make_runs(seen_by_sun, shadow_runs, [](const MeshItem& a, const MeshItem& b) { return a.gpu == b.gpu; });
  }
  // Front to back, so hidden pixels fail the depth test before shading.
  std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
  // From here on opaque must be neither reordered nor resized: light_passes, alone and mesh_runs
  // hold pointers into it, and point_sets goes by its indices.
  light_passes.clear();
  point_sets.resize(opaque.size());
  alone.clear();
  std::vector<const MeshItem*> alike;
  for (size_t i = 0; i < opaque.size(); ++i) {
    // A longer light_passes after gather_lights means that this mesh has had a pass queued, which
    // shows even when its own point set stays empty.
    const size_t passes = light_passes.size();
    gather_lights(opaque[i], true, point_sets[i]);
    (point_sets[i].n == 0 && light_passes.size() == passes ? alike : alone).push_back(&opaque[i]);
  }
  // Two meshes may share a draw only if they agree on everything draw_instanced takes from the
  // first. Receiving shadows counts only in a frame that has them; otherwise it would split runs
  // for nothing.
  auto key = [shadows](const MeshItem& m) {
    return std::make_tuple(m.gpu, m.material, shadows && m.renderer->receive_shadows,
                           m.material->double_sided || m.mesh->dynamic());
  };
  // A stable sort keeps the front to back order among the copies of a run.
  std::stable_sort(alike.begin(), alike.end(), [&](const MeshItem* a, const MeshItem* b) { return key(*a) < key(*b); });
  make_runs(alike, mesh_runs, [&](const MeshItem& a, const MeshItem& b) { return key(a) == key(b); });
}

void GlBackend::Impl::upload_instances() {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(gl::InstanceData));
  // The buffer's size grows to the largest frame so far and does not shrink. Asking for storage
  // with a null pointer lets the driver hand out fresh memory, so the upload need not wait for
  // draws still reading the old data.
  instance_bytes = std::max(instance_bytes, bytes);
  glBufferData(GL_ARRAY_BUFFER, instance_bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// Depth only, seen from the sun.
void GlBackend::Impl::draw_shadow_map(GLuint fbo, int size, const OverlayClip* only) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size, size);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Both sides cast, so thin or open meshes throw a shadow whichever way they face the sun.
  glDisable(GL_CULL_FACE);
  // With a rectangle given, the clear and the draws touch that part alone and the rest of the map
  // keeps its depths; glClear obeys the scissor too.
  if (only) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(only->x, only->y, only->width, only->height);
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes the stored depths a little away from the sun, so that a lit surface does not shadow
  // itself in stripes through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // The programs below are chosen without use_lit, so its record of the current one no longer
  // holds.
  bound = nullptr;
  for (const gl::DepthProgram& d : depth) {
    glUseProgram(d.id);
    glUniformMatrix4fv(d.light_vp, 1, GL_FALSE, &light_vp[0][0]);
  }
  for (const Run& r : shadow_runs) {
    const MeshItem& it = *r.item;
    // A single copy takes its matrix from a uniform and leaves its instance entry unread, which
    // spares setting up the attributes and undoing them.
    if (r.count == 1) {
      glUseProgram(depth[0].id);
      glUniformMatrix4fv(depth[0].model, 1, GL_FALSE, &(*it.model)[0][0]);
      glBindVertexArray(it.gpu->vao);
      glDrawElements(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr);
    } else {
      glUseProgram(depth[1].id);
      bind_instances(it.gpu->vao, r.first, false);
      glDrawElementsInstanced(GL_TRIANGLES, it.gpu->index_count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(r.count));
      unbind_instances(false);
    }
    stats.draw_calls++;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  bind_target();
  stats.shadows = true;
}

// The flush first hands the uploads queued so far to the driver: software
// GL then starts the frame's work with the clear, and draws the demo scene
// without shadows several times faster (130 ms -> 16 ms).
void GlBackend::Impl::clear_frame(const Camera& cam) {
  glFlush();
  // glClear skips the depth buffer while depth writes are off, so they are switched on first.
  glDepthMask(GL_TRUE);
  // DepthOnly keeps the colours already there and clears the depth; any other mode clears nothing
  // here.
  if (cam.clear == CameraClear::SolidColor) {
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// Opaque lit drawing from here on: depth on, no blending, and the
// uniforms every lit program shares for this pass.
void GlBackend::Impl::begin_lit_pass(const Mat4& view_proj, const Mat4& sun_vp, const FrameLight& l) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Counts lit passes: use_lit compares it with each program's own number to know whether the
  // values below were uploaded yet.
  ++frame;
  bound = nullptr;
  shared.view_proj = view_proj;
  shared.light_vp = sun_vp;
  shared.sun_dir = l.sun_dir;
  shared.sun_color = l.sun_col;
  shared.sky = l.sky;
  shared.ground = l.ground;
  // Without a sun the strength is 0; a setting outside 0 to 1 is brought back into it.
  shared.shadow_strength = l.sun ? std::clamp(l.sun->shadow_strength, 0.0f, 1.0f) : 0.0f;
}

void GlBackend::Impl::draw_opaque(const FrameView& fv, const FrameLight& l, bool shadows) {
  begin_lit_pass(fv.vp, light_vp, l);
  // Unit 1 is where use_lit points the shadow_map sampler. sun_map is 0 in a frame without
  // shadows.
  if (sun_map) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sun_map);
  }
  for (const Run& r : mesh_runs) {
    if (r.count == 1) {
      // Meshes in runs have no point lights, or plan_draws would have put them in alone, so an
      // empty set is right for them.
      PointSet none;
      draw_mesh(*r.item, shadows, none);
    } else {
      draw_instanced(*r.item, shadows, r.first, r.count);
    }
  }
  // An item's place in opaque is also the place of its lights in point_sets, and the pointer
  // difference gives it back.
  for (const MeshItem* it : alone) draw_mesh(*it, shadows, point_sets[static_cast<size_t>(it - opaque.data())]);
  draw_light_passes();
}

bool GlBackend::Impl::nothing_in_view() const {
  if (!opaque.empty() || !transparent.empty() || !static_opaque.empty()) return false;
  return no_sprites_shown();
}

bool GlBackend::Impl::no_sprites_shown() const {
  for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::all())
    if (ps->is_active_and_enabled() && ps->particle_count() > 0) return false;
  for (BillboardRenderer* b : RenderRegistry<BillboardRenderer>::all())
    if (b->is_active_and_enabled()) return false;
  for (LineRenderer* l : RenderRegistry<LineRenderer>::all())
    if (l->is_active_and_enabled()) return false;
  for (TextMesh* t : RenderRegistry<TextMesh>::all())
    if (t->is_active_and_enabled()) return false;
  return true;
}

// Particles, billboards, lines and text, built on the CPU.
void GlBackend::Impl::build_sprites(const Mat4& view) {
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
  sprites_built = true;
}

// The sprites (built now unless this frame already did) into one streamed
// buffer.
void GlBackend::Impl::gather_sprites(const Mat4& view) {
  if (!sprites_built) build_sprites(view);
  sprites_built = false;
  if (!sprites.batches().empty()) {
    // Text layout may have added glyphs to an atlas: textures upload on bind.
    sprites_buf.fill(sprites.vertices().data(),
                     static_cast<GLsizeiptr>(sprites.vertices().size() * sizeof(SpriteVertex)),
                     sprites.indices().data(), static_cast<GLsizeiptr>(sprites.indices().size() * sizeof(uint32_t)));
  }
}

// Everything see-through, back to front.
void GlBackend::Impl::draw_transparent(const FrameView& fv, const FrameLight& l, bool shadows) {
  struct Order {
    float depth;
    bool sprite;
    size_t index;
  };
  const auto& batches = sprites.batches();
  const gl::SpriteProgram& sprite = *sprite_in_use;
  std::vector<Order> order;
  order.reserve(transparent.size() + batches.size());
  for (size_t i = 0; i < transparent.size(); ++i) order.push_back({transparent[i].depth, false, i});
  for (size_t i = 0; i < batches.size(); ++i) order.push_back({batches[i].depth, true, i});
  std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) { return a.depth > b.depth; });
  const Vec3 sprite_light = l.sky + l.sun_col * std::max(0.0f, -l.sun_dir.y);
  glDepthMask(GL_FALSE);
  bool sprite_program = false;
  for (const Order& o : order) {
    if (o.sprite) {
      if (!sprite_program) {
        glUseProgram(sprite.id);
        bound = nullptr;
        glUniformMatrix4fv(sprite.view_proj, 1, GL_FALSE, &fv.vp[0][0]);
        glUniform1i(sprite.tex, 0);
        glDisable(GL_CULL_FACE);
        sprite_program = true;
      }
      draw_sprites(batches[o.index], sprite_light);
    } else {
      sprite_program = false;
      const MeshItem& it = transparent[o.index];
      set_blend(it.material->blend);
      PointSet lights;
      gather_lights(it, false, lights);
      if (kept_decal(it))
        draw_decal(it, shadows, lights);
      else
        draw_mesh(it, shadows, lights);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Every overlay, the interface included, draws through here: one program,
// the batch's buffers brought up to date, one draw per texture run.
void GlBackend::Impl::overlay(const OverlayBatch& b) {
  if (!in_overlay || b.draws.empty()) return;
  if (probing) {
    ++probed;
    return;
  }
  if (recording) {
    record_overlay(b);
    return;
  }
  const size_t nv = b.vertices.size(), ni = b.indices.size();
  for (const OverlayDraw& d : b.draws)
    if (static_cast<size_t>(d.first_index) + d.index_count > ni) {
      log::warn("render: overlay draw of indices ", d.first_index, "+", d.index_count, " is past its ", ni,
                " indices; not drawn");
      return;
    }
  for (uint32_t i : b.indices)
    if (i >= nv) {
      log::warn("render: overlay index ", i, " is past its ", nv, " vertices; not drawn");
      return;
    }
  bound = nullptr;
  // The batch's space to clip space: framebuffer pixels from the top left
  // unless the batch says otherwise.
  const float w = b.extent.x > 0 ? b.extent.x : static_cast<float>(width);
  const float h = b.extent.y > 0 ? b.extent.y : static_cast<float>(height);
  Mat4 px(1);
  px[0][0] = 2.0f / w;
  px[1][1] = (b.y_up ? 2.0f : -2.0f) / h;
  px[3][0] = -1;
  px[3][1] = b.y_up ? -1.0f : 1.0f;
  OverlayState st;
  st.px = px;
  gl::GpuOverlay& gpu = res.overlay(b.id());
  stats.overlay_bytes += gpu.update(b);
  st.vao = gpu.vao;
  overlay_state(st);
  size_t first = 0;
  // The frame image is shown with this batch: the pieces under a dim may
  // be composed over it first (GlComposedUnder.cpp).
  if (compose_pending) {
    compose_pending = false;
    first = compose_under(b, st);
    overlay_state(st);
  }
  draw_overlay_runs(b, first, b.draws.size(), nullptr, st);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlBackend::Impl::overlay_state(OverlayState& st) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  set_blend(BlendMode::Alpha);
  glBindVertexArray(st.vao);
  st.in_use = nullptr;
  st.any_bound = false;
}

// Pieces without a texture go through the plain program, the others
// through the sprite one; each is set up once per batch. With `within`
// (pixels, bottom-left origin) only that box is drawn.
void GlBackend::Impl::draw_overlay_runs(const OverlayBatch& b, size_t from, size_t to, const OverlayClip* within,
                                        OverlayState& st) {
  auto use = [&](const gl::SpriteProgram& p) {
    if (st.in_use == &p) return;
    st.in_use = &p;
    glUseProgram(p.id);
    bool& done = st.set_up[&p == &plain ? 1 : 0];
    if (done) return;
    done = true;
    glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, &st.px[0][0]);
    glUniform1i(p.tex, 0);
    glUniform4f(p.tint, 1, 1, 1, 1);
  };
  bool clipping = false;
  for (size_t k = from; k < to; ++k) {
    const OverlayDraw& d = b.draws[k];
    if (!d.texture && plain.id) {
      use(plain);
    } else {
      use(sprite);
      if (!st.any_bound || d.texture != st.bound_texture) {
        bind_texture(GL_TEXTURE0, d.texture);
        st.bound_texture = d.texture;
        st.any_bound = true;
      }
    }
    OverlayClip box{0, 0, width, height};
    bool clip = false;
    if (d.clip.width > 0 && d.clip.height > 0) {
      box = {d.clip.x, height - (d.clip.y + d.clip.height), d.clip.width, d.clip.height};
      clip = true;
    }
    if (within) {
      const int x0 = std::max(box.x, within->x), y0 = std::max(box.y, within->y);
      const int x1 = std::min(box.x + box.width, within->x + within->width);
      const int y1 = std::min(box.y + box.height, within->y + within->height);
      if (x1 <= x0 || y1 <= y0) continue;
      box = {x0, y0, x1 - x0, y1 - y0};
      clip = true;
    }
    if (clip) {
      if (!clipping) glEnable(GL_SCISSOR_TEST);
      glScissor(box.x, box.y, box.width, box.height);
    } else if (clipping) {
      glDisable(GL_SCISSOR_TEST);
    }
    clipping = clip;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(d.first_index) * sizeof(uint32_t)));
    stats.draw_calls++;
    stats.overlay_draws++;
    stats.triangles += static_cast<int>(d.index_count / 3);
  }
  if (clipping) glDisable(GL_SCISSOR_TEST);
}

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

// GL objects are deleted only by the registered backend. After a failed init they are already
// gone, and there is nothing to unregister.
GlBackend::~GlBackend() {
  if (g_current == this) {
    impl_->release_gl();
    g_current = nullptr;
    Renderer::set_backend(nullptr);
    collect_released_resources(false);
  }
}

// Needs a current GL context. The backend is registered only after everything is built; on failure
// it is emptied again and draw does nothing.
bool GlBackend::init(std::string& error) {
  if (!impl_->build(error)) {
    impl_->release_gl();
    return false;
  }
  g_current = this;
  Renderer::set_backend(this);
  collect_released_resources(true);
  return true;
}

bool GlBackend::recreate(std::string& error) {
  // The old names died with the old context: drop them without deleting.
  impl_->res.forget_all();
  impl_->sprites_buf = {};
  impl_->lit = {};
  for (bool& f : impl_->lit_failed) f = false;
  impl_->bound = nullptr;
  impl_->depth[0] = {};
  impl_->depth[1] = {};
  impl_->instance_vbo = 0;
  impl_->instance_bytes = 0;
  impl_->sprite = {};
  impl_->plain = {};
  impl_->sprite_over_layer = {};
  impl_->copy = {};
  impl_->copy_vao = 0;
  impl_->sun_shadow.forget();
  impl_->frame_target.forget();
  impl_->composed.image.forget();
  impl_->still.image.forget();
  impl_->still.valid = false;
  impl_->still.key.clear();
  impl_->composed.valid = false;
  impl_->layer.forget();
  impl_->forget_kept_frame();
  if (g_current == this) {
    g_current = nullptr;
    Renderer::set_backend(nullptr);
  }
  return init(error);
}

// Negative sizes count as 0, for which draw and read_pixels do nothing. No GL call is made here;
// the size takes effect at the next draw.
void GlBackend::set_framebuffer_size(int width, int height) {
  impl_->width = std::max(0, width);
  impl_->height = std::max(0, height);
}
int GlBackend::framebuffer_width() const { return impl_->width; }
int GlBackend::framebuffer_height() const { return impl_->height; }
bool GlBackend::window_has_depth() const { return impl_->window_depth; }
int GlBackend::frame_image_width() const { return impl_->frame_target.width(); }
int GlBackend::frame_image_height() const { return impl_->frame_target.height(); }
const FrameStats& GlBackend::stats() const { return impl_->stats; }
GlBackend* GlBackend::current() { return g_current; }
uint32_t GlBackend::texture_name(const Texture& tex) { return impl_->res.texture(tex); }

void GlBackend::draw() {
  Impl& d = *impl_;
  d.stats = {};
  d.sprites_built = false;
  if (g_current != this) return;  // no working context (it could not be rebuilt)
  d.res.collect();
  // A minimised or zero-sized window has nothing to draw into.
  if (d.width <= 0 || d.height <= 0) return;
  if (!d.programs_ahead.empty() && d.pictures++ > 0) d.build_ahead(!RenderRegistry<MeshRenderer>::all().empty());
  Camera::set_target_size({static_cast<float>(d.width), static_cast<float>(d.height)});
  // Overlays may draw with GL of their own: start from known state.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, d.width, d.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  d.bound = nullptr;
  OverlayContext ctx;
  ctx.framebuffer_width = d.width;
  ctx.framebuffer_height = d.height;
  ctx.time = static_cast<float>(Time::unscaled_time());
  const Camera* cam = Camera::main();
  if (!cam) {
    const auto all = Camera::all_cameras();
    if (!all.empty()) cam = all.front();
  }
  d.keep_still = static_layer;
  if (d.window_unchanged(cam, ctx)) return;
  // A scene needs depth; the interface over it does not. A scene drawn
  // smaller than the window goes through the frame image too.
  d.window_w = d.width;
  d.window_h = d.height;
  const float scale = cam ? d.scene_scale(ctx, render_scale) : 1.0f;
  int scene_w = d.width, scene_h = d.height;
  if (scale < 1) {
    scene_w = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.width) * scale)));
    scene_h = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.height) * scale)));
  }
  const bool smaller = scene_w != d.width || scene_h != d.height;
  d.target_fbo = 0;
  if (cam && (smaller || !d.window_depth) && d.frame_target.ensure(scene_w, scene_h))
    d.target_fbo = d.frame_target.framebuffer();
  else
    scene_w = d.width, scene_h = d.height;
  d.changed_all = true;
  if (cam) {
    d.width = scene_w;
    d.height = scene_h;
    d.bind_target();
    d.draw_scene(*cam, ctx, shadow_map_size, static_layer);
    d.scene_w = d.width;
    d.scene_h = d.height;
    d.width = d.window_w;
    d.height = d.window_h;
    d.stats.scene_drawn = !d.stats.scene_kept;
    d.stats.scene_scale = d.target_fbo ? static_cast<float>(d.scene_h) / static_cast<float>(d.height) : 1.0f;
    // Shown with the first overlay, which may compose what lies under a
    // dim over it first.
    d.compose_pending = d.target_fbo != 0;
    glViewport(0, 0, d.width, d.height);
  } else {
    d.forget_kept_frame();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  d.in_overlay = true;
  run_overlays(ctx);
  d.in_overlay = false;
  if (d.compose_pending) {
    d.compose_pending = false;
    d.composed.valid = false;
    d.present_frame();
  }
  d.target_fbo = 0;
  d.copy_window();
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Reads the window's picture with the top row first. width and height are set even when it returns
// false, but rgba is changed only on success.
bool GlBackend::read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = impl_->width;
  height = impl_->height;
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  // Old errors are cleared first, so that the check after glReadPixels speaks for that call alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL gives the bottom row first. With height 3, output row 0 comes from raw row 2 and row 2 from
  // raw row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
  // The window's alpha is replaced by 255, so the image is opaque whatever the window held.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void GlBackend::draw_overlay(const OverlayBatch& batch) { impl_->overlay(batch); }

// Wraps loose vertices and indices as a batch with one draw, so they pass the same checks as any
// other. one_off is kept between calls and its vectors reuse their memory; the data is copied, so
// the caller's arrays need last only for the call.
void GlBackend::draw_overlay(const OverlayVertex* v, size_t nv, const uint32_t* idx, size_t ni, const Texture* t,
                             OverlayClip clip) {
  if (!impl_->in_overlay || !v || !idx || nv == 0 || ni == 0) return;
  OverlayBatch& b = impl_->one_off;
  b.vertices.assign(v, v + nv);
  b.indices.assign(idx, idx + ni);
  b.draws.assign(1, OverlayDraw{t, 0, static_cast<uint32_t>(ni), clip});
  impl_->overlay(b);
}

}  // namespace rb
