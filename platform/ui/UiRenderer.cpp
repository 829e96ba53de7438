#include "platform/ui/UiRenderer.h"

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
#include "platform/ui/UiBatcher.h"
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

// The frame's two passes, kept so each uploads only what changed since the
// frame before.
struct Passes {
  UiMeshBuilder mesh;
  OverlayBatch behind, over;
};

Passes& P() {
  static Passes* p = new Passes;  // lives as long as the program, like the overlay list
  return *p;
}

void draw_pass(const OverlayContext& ctx, UiPass pass) {
  Passes& p = P();
  const Vec2 screen = Input::screen_size();
  UiRenderer::build(p.mesh, screen, &ctx, pass);
  OverlayBatch& batch = pass == UiPass::OverScene ? p.over : p.behind;
  batch_interface(p.mesh, screen, batch);
  if (!batch.draws.empty()) Renderer::draw_overlay(batch);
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
      const Mat4 m = ctx->projection * ctx->view * c.transform().drawn_to_world();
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
