/*
 * Holds the registered overlay callbacks and passes drawing calls on to the current backend.
 * Backdrops and overlays share one list sorted by order, and run_overlays() picks one kind per
 * call. Without a backend, the drawing calls do nothing and gl_texture() returns 0.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/GpuResource.h"

namespace rb {

namespace {
struct OverlayEntry {
  int id;
  int order;
  Renderer::Overlay fn;
  bool backdrop = false;
};
std::vector<OverlayEntry>& overlays() {
  // Never freed, so an overlay can still be removed during static teardown.
  static auto* v = new std::vector<OverlayEntry>();
  return *v;
}
int g_next_overlay = 1;
DrawingBackend* g_backend = nullptr;
}  // namespace

static int add_entry(Renderer::Overlay fn, int order, bool backdrop) {
  const int id = g_next_overlay++;
  auto& v = overlays();
  v.push_back({id, order, std::move(fn), backdrop});
  // Stable, so entries of equal order run in the order they were added.
  std::stable_sort(v.begin(), v.end(), [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return id;
}

int Renderer::add_overlay(Overlay fn, int order) { return add_entry(std::move(fn), order, false); }
int Renderer::add_backdrop(Overlay fn, int order) { return add_entry(std::move(fn), order, true); }

// An unknown id, or one already removed, changes nothing.
void Renderer::remove_overlay(int id) {
  auto& v = overlays();
  v.erase(std::remove_if(v.begin(), v.end(), [&](const OverlayEntry& e) { return e.id == id; }), v.end());
}

void run_overlays(const OverlayContext& ctx, bool backdrops) {
  // A copy: an overlay may add or remove overlays.
  const std::vector<OverlayEntry> now = overlays();
  // An entry removed during this pass still runs in it, and one added waits for the next call, so
  // what a callback captures must outlive the pass. Empty functions are skipped because calling
  // one would throw.
  for (const auto& e : now)
    if (e.fn && e.backdrop == backdrops) e.fn(ctx);
}

uint32_t Renderer::gl_texture(const Texture& tex) { return g_backend ? g_backend->texture_name(tex) : 0; }

void Renderer::draw_overlay(const OverlayVertex* vertices, size_t vertex_count, const uint32_t* indices,
                            size_t index_count, const Texture* texture, OverlayClip clip) {
  if (g_backend) g_backend->draw_overlay(vertices, vertex_count, indices, index_count, texture, clip);
}

OverlayBatch::OverlayBatch() : id_(next_resource_id()) {}
// Gives the id up for release; copying is disabled so that no two batches share one.
OverlayBatch::~OverlayBatch() { release_resource(id_); }

void OverlayBatch::clear() {
  vertices.clear();
  indices.clear();
  draws.clear();
}

void OverlayBatch::add_draw(const Texture* texture, uint32_t first_index, uint32_t index_count, OverlayClip clip) {
  if (index_count == 0) return;
  if (!draws.empty()) {
    OverlayDraw& last = draws.back();
    const bool same_clip = last.clip.x == clip.x && last.clip.y == clip.y && last.clip.width == clip.width &&
                           last.clip.height == clip.height;
    // A draw of indices 0 to 5 followed by one with first_index 6 and count 3 becomes a single
    // draw of 9.
    if (last.texture == texture && same_clip && last.first_index + last.index_count == first_index) {
      last.index_count += index_count;
      return;
    }
  }
  draws.push_back({texture, first_index, index_count, clip});
}

void Renderer::draw_overlay(const OverlayBatch& batch) {
  if (g_backend) g_backend->draw_overlay(batch);
}

bool Renderer::available() { return g_backend != nullptr; }
// The pointer is not owned: the backend must stay alive until another, or null, is set.
void Renderer::set_backend(DrawingBackend* backend) { g_backend = backend; }

}  // namespace rb
