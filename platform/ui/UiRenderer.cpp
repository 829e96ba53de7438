#include "platform/ui/UiRenderer.h"

#include "platform/render/GlApi.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTree.h"

namespace rb {

namespace {

// Screen pixels (origin lower-left) from a world point, or false behind the camera.
bool project(const Mat4& view_proj, Vec3 world, Vec2 screen, Vec2& out) {
  const Vec4 clip = view_proj * Vec4(world, 1);
  if (clip.w <= 1e-6f) return false;
  const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  out = (ndc * 0.5f + Vec2(0.5f)) * screen;
  return true;
}

// A rectangle's outline, `width` thick, outside the rectangle.
void add_outline(UiMeshBuilder& out, const UiRect& r, float width, const Color& c) {
  const Vec2 lo = r.min() - Vec2(width), hi = r.max() + Vec2(width);
  const Vec4 uv(0, 0, 1, 1);
  out.quad({lo.x, lo.y}, {hi.x, lo.y}, {hi.x, r.y}, {lo.x, r.y}, uv, c, nullptr);                           // bottom
  out.quad({lo.x, r.y + r.height}, {hi.x, r.y + r.height}, {hi.x, hi.y}, {lo.x, hi.y}, uv, c, nullptr);    // top
  out.quad({lo.x, r.y}, {r.x, r.y}, {r.x, r.y + r.height}, {lo.x, r.y + r.height}, uv, c, nullptr);        // left
  out.quad({r.x + r.width, r.y}, {hi.x, r.y}, {hi.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, uv, c,
           nullptr);                                                                                        // right
}

// The graphic the keyboard and gamepad focus is on, when its frame shows.
const Graphic* focus_graphic() {
  if (!FocusNavigator::frame_visible()) return nullptr;
  Selectable* s = FocusNavigator::focused();
  if (!s || !s->game_object().active_in_hierarchy()) return nullptr;
  if (Graphic* g = s->target_graphic.get()) return g;
  return s->get_component<Graphic>();
}

// The focus: a bright frame with a dark rim, so it reads on light and dark
// buttons alike, gently pulsing. It follows its element in drawing order,
// so what covers the element (a panel, the fade) covers the frame too.
void add_focus_frame(UiMeshBuilder& out, const UiVisit& v, Vec2 screen, float time) {
  RectTransform* rt = v.graphic.rect_transform();
  if (!rt) return;
  const float w = std::max(2.0f, std::round(screen.y / 240));
  const UiRect r = rt->screen_rect();
  const float pulse = 0.8f + 0.2f * std::sin(time * 6);
  add_outline(out, UiRect{r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w}, w,
              Color(0.05f, 0.05f, 0.1f, 0.85f * v.alpha));
  add_outline(out, r, w, Color(1, 0.86f, 0.15f, pulse * v.alpha));
}

void add_cursor(UiMeshBuilder& out, Vec2 screen) {
  const SpritePtr& s = Cursor::current();
  if (!s || !s->texture) return;
  const Vec2 mouse = Input::mouse_position();  // top-left origin
  const Vec2 top_left(mouse.x - Cursor::hot_spot().x, screen.y - mouse.y + Cursor::hot_spot().y);
  const Vec2 size = s->size();
  out.set_canvas(-1);
  out.quad({top_left.x, top_left.y - size.y}, {top_left.x + size.x, top_left.y - size.y},
           {top_left.x + size.x, top_left.y}, top_left, s->uv(), Color::white(), s->texture);
}

const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 frag;
void main() { frag = v_color * texture(u_tex, v_uv); }
)";

struct GlState {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLint u_screen = -1, u_tex = -1;
  bool failed = false;
  UiMeshBuilder mesh;
  bool cursor_hidden = false;
  void* context = nullptr;  // the GL context the objects above belong to
};

GlState& G() {
  static GlState* g = new GlState;  // lives as long as the program, like the overlay list
  return *g;
}

GLuint compile(GLenum kind, const std::string& src, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    error = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool init_gl(GlState& g) {
  const bool es = !rb::gl::is_desktop_gl();
  const std::string head = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, head + kVertex, error);
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, head + kFragment, error) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    log::error("Interface: shader failed (", error, "); the interface will not be drawn");
    return false;
  }
  g.program = glCreateProgram();
  glAttachShader(g.program, vs);
  glAttachShader(g.program, fs);
  glLinkProgram(g.program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(g.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::error("Interface: shader link failed; the interface will not be drawn");
    return false;
  }
  g.u_screen = glGetUniformLocation(g.program, "u_screen");
  g.u_tex = glGetUniformLocation(g.program, "u_tex");
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);
  return true;
}

// A picture in place of the system pointer hides the system one.
void sync_system_cursor(GlState& g) {
  const bool want_hidden = Cursor::current() != nullptr;
  if (want_hidden == g.cursor_hidden) return;
  g.cursor_hidden = want_hidden;
  SDL_ShowCursor(want_hidden ? SDL_DISABLE : SDL_ENABLE);
}

void draw_pass(const OverlayContext& ctx, UiPass pass) {
  GlState& g = G();
  if (pass == UiPass::OverScene) sync_system_cursor(g);
  // A lost and remade context (the backend rebuilds its own objects) has
  // none of ours: forget them and build them again.
  if (void* now = SDL_GL_GetCurrentContext(); now != g.context) {
    g.context = now;
    g.program = g.vao = g.vbo = g.ibo = 0;
    g.failed = false;
  }
  if (g.failed) return;
  const Vec2 screen = Input::screen_size();
  UiRenderer::build(g.mesh, screen, &ctx, pass);
  if (g.mesh.indices().empty()) return;
  if (!g.program && !init_gl(g)) {
    g.failed = true;
    return;
  }
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                  blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, ctx.framebuffer_width, ctx.framebuffer_height);
  glUseProgram(g.program);
  glUniform2f(g.u_screen, screen.x, screen.y);
  glUniform1i(g.u_tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.mesh.vertices().size() * sizeof(UiVertex)),
               g.mesh.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.mesh.indices().size() * sizeof(uint32_t)),
               g.mesh.indices().data(), GL_STREAM_DRAW);
  for (const UiDrawCommand& cmd : g.mesh.commands()) {
    const Texture& tex = cmd.texture ? *cmd.texture : *Texture::white();
    glBindTexture(GL_TEXTURE_2D, Renderer::gl_texture(tex));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.first_index) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace

void UiRenderer::install() {
  static bool done = false;
  if (done) return;
  done = true;
  Renderer::add_overlay([](const OverlayContext& ctx) { draw_pass(ctx, UiPass::OverScene); }, 100);
  Renderer::add_backdrop([](const OverlayContext& ctx) { draw_pass(ctx, UiPass::BehindScene); }, 100);
}

void UiRenderer::build_canvas(Canvas& canvas, UiMeshBuilder& out) {
  walk_canvas(canvas, [&](const UiVisit& v) { v.graphic.populate(out, v.to_screen, v.alpha); });
}

void UiRenderer::build(UiMeshBuilder& out, Vec2 screen, const OverlayContext* ctx, UiPass pass) {
  out.clear();
  const std::vector<Canvas*> canvases = Canvas::roots();
  if (pass == UiPass::BehindScene) {
    for (size_t i = 0; i < canvases.size(); ++i) {
      Canvas& c = *canvases[i];
      if (c.render_mode != CanvasRenderMode::ScreenSpace || !c.behind_scene) continue;
      out.set_canvas(static_cast<int>(i));
      build_canvas(c, out);
    }
    return;
  }
  // World canvases belong to the scene, so every screen canvas covers them
  // (a tank's health bar never draws over the pause panel).
  if (ctx && ctx->has_camera)
    for (size_t i = 0; i < canvases.size(); ++i) {
      Canvas& c = *canvases[i];
      if (c.render_mode != CanvasRenderMode::WorldSpace) continue;
      out.set_canvas(static_cast<int>(i));
      const size_t first = out.vertices().size();
      build_canvas(c, out);
      const Mat4 m = ctx->projection * ctx->view * c.transform().local_to_world();
      auto& verts = out.mutable_vertices();
      bool behind = false;
      for (size_t k = first; k < verts.size() && !behind; ++k)
        behind = !project(m, Vec3(verts[k].pos, 0), screen, verts[k].pos);
      // Part of it behind the camera: leave the whole canvas off screen.
      if (behind)
        for (size_t k = first; k < verts.size(); ++k) verts[k].pos = Vec2(-1e6f);
    }
  const Graphic* focus = focus_graphic();
  const float time = ctx ? ctx->time : 0;
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas& c = *canvases[i];
    if (c.render_mode != CanvasRenderMode::ScreenSpace || c.behind_scene) continue;
    out.set_canvas(static_cast<int>(i));
    walk_canvas(c, [&](const UiVisit& v) {
      v.graphic.populate(out, v.to_screen, v.alpha);
      if (&v.graphic == focus) add_focus_frame(out, v, screen, time);
    });
  }
  add_cursor(out, screen);
}

}  // namespace rb
