// The browser's navigation backend: the same library as the desktop's
// (Recast, Detour, DetourCrowd), in its WebAssembly build, which the page
// loads next to the game and hands over as `Module.reboundNav`
// (recast_nav.js). Calls pass numbers and views of this program's memory.
#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavBackend.h"

// clang-format off
EM_JS(int, rb_nav_ready, (), { return Module.reboundNav ? 1 : 0; });

// Pointers arrive as byte addresses, so p >> 2 turns one into an index into the 4-byte heap views;
// walk holds single bytes and needs no shift. slice copies the data, so the library gets arrays of
// its own and not views of this program's memory. The settings are read by position and must stay
// in the order in which build() packs them.
EM_JS(int, rb_nav_build, (const float* verts, int nverts, const int* tris, int ntris, const unsigned char* walk,
                          int nwalk, const float* bounds, const float* s), {
  const nav = Module.reboundNav;
  const f = (p, n) => HEAPF32.slice(p >> 2, (p >> 2) + n);
  const settings = {agent_radius: HEAPF32[s >> 2], agent_height: HEAPF32[(s >> 2) + 1],
                    max_climb: HEAPF32[(s >> 2) + 2], max_slope: HEAPF32[(s >> 2) + 3],
                    cell_size: HEAPF32[(s >> 2) + 4], cell_height: HEAPF32[(s >> 2) + 5]};
  return nav.build(f(verts, nverts * 3), HEAP32.slice(tris >> 2, (tris >> 2) + ntris * 3),
                   HEAPU8.slice(walk, walk + nwalk), Array.from(f(bounds, 6)), settings) ? 1 : 0;
});

// Gives an empty string when the library has no error text. stringToUTF8 cuts a longer message to
// fit size, terminator included.
EM_JS(int, rb_nav_error, (char* out, int size), {
  stringToUTF8(Module.reboundNav.error || "", out, size);
  return 0;
});

// Assumes Module.reboundNav exists and would throw in the page otherwise; the callers test ready_
// first.
EM_JS(void, rb_nav_clear, (), { Module.reboundNav.clear(); });
EM_JS(int, rb_nav_has_mesh, (), { return Module.reboundNav.hasMesh() ? 1 : 0; });

EM_JS(int, rb_nav_nearest, (const float* p, const float* ext, float* out), {
  const v = (q) => [HEAPF32[q >> 2], HEAPF32[(q >> 2) + 1], HEAPF32[(q >> 2) + 2]];
  const pt = [0, 0, 0];
  if (!Module.reboundNav.nearest(v(p), v(ext), pt)) return 0;
  HEAPF32.set(pt, out >> 2);
  return 1;
});

// Writes up to `max` corners; returns how many the path has (-1: none).
EM_JS(int, rb_nav_find_path, (const float* from, const float* to, float* out, int max), {
  const v = (q) => [HEAPF32[q >> 2], HEAPF32[(q >> 2) + 1], HEAPF32[(q >> 2) + 2]];
  const pts = Module.reboundNav.findPath(v(from), v(to));
  if (!pts) return -1;
  const n = Math.min(pts.length / 3, max);
  HEAPF32.set(pts.subarray(0, n * 3), out >> 2);
  return n;
});

// Keeps the last debug triangles on the page's side between the two calls.
EM_JS(int, rb_nav_debug_count, (), {
  Module.reboundNavDebug = Module.reboundNav.debugTriangles();
  return Module.reboundNavDebug.length / 3;
});
// Must follow rb_nav_debug_count, which stores the array, and needs room for three floats per
// vertex counted. Dropping the reference afterwards lets the page free the triangles.
EM_JS(void, rb_nav_debug_copy, (float* out), {
  HEAPF32.set(Module.reboundNavDebug, out >> 2);
  Module.reboundNavDebug = null;
});

EM_JS(int, rb_nav_add_agent, (float x, float y, float z, float radius, float height, float speed, float accel), {
  return Module.reboundNav.addAgent([x, y, z], radius, height, speed, accel);
});
EM_JS(void, rb_nav_remove_agent, (int id), { Module.reboundNav.removeAgent(id); });
EM_JS(void, rb_nav_set_params, (int id, float radius, float height, float speed, float accel), {
  Module.reboundNav.setParams(id, radius, height, speed, accel);
});
EM_JS(int, rb_nav_set_target, (int id, float x, float y, float z), {
  return Module.reboundNav.setTarget(id, [x, y, z]) ? 1 : 0;
});
EM_JS(void, rb_nav_clear_target, (int id), { Module.reboundNav.clearTarget(id); });
EM_JS(void, rb_nav_place, (int id, float x, float y, float z), { Module.reboundNav.place(id, [x, y, z]); });
EM_JS(void, rb_nav_halt, (int id), { Module.reboundNav.halt(id); });
// Nine floats: position in 0 to 2, velocity in 3 to 5, the path and pending flags in 6 and 7, the
// remaining value in 8. state() below unpacks them in this order, and out is left alone when the
// library refuses the id.
EM_JS(int, rb_nav_state, (int id, float* out), {
  const st = new Array(9);
  if (!Module.reboundNav.state(id, st)) return 0;
  HEAPF32.set(st, out >> 2);
  return 1;
});
EM_JS(void, rb_nav_update, (float dt), { Module.reboundNav.update(dt); });
// clang-format on

namespace rb::nav {

namespace {

// find_path() keeps room for this many corners on the stack, 512 * 3 = 1536 floats. A longer path
// is cut to its first 512 corners and still counts as found.
constexpr int kMaxCorners = 512;

// Holds no mesh or agents itself: they live in the page's one library object, so two instances of
// this class would share them. The only state here is ready_, which guards the calls into the
// page.
class RecastWebBackend final : public Backend {
 public:
  // The only method that looks for the library, so until the first build the others do nothing or
  // answer with their empty result.
  bool build(const BuildInput& in, const NavBakeSettings& s, std::string& error) override {
    if (!available(error)) return false;
    const float bounds[6] = {in.min.x, in.min.y, in.min.z, in.max.x, in.max.y, in.max.z};
    const float settings[6] = {s.agent_radius, s.agent_height, s.max_climb, s.max_slope, s.cell_size, s.cell_height};
    // Vertices and triangles are flat arrays, so their sizes are divided by 3 here and multiplied
    // back in the page: 12 floats go over as 4 vertices and are read as 12 floats again.
    if (rb_nav_build(in.vertices.data(), static_cast<int>(in.vertices.size() / 3), in.triangles.data(),
                     static_cast<int>(in.triangles.size() / 3), in.walkable.data(),
                     static_cast<int>(in.walkable.size()), bounds, settings))
      return true;
    char why[256];
    rb_nav_error(why, sizeof why);
    error = why;
    return false;
  }
  void clear() override {
    if (ready_) rb_nav_clear();
  }
  bool has_mesh() const override { return ready_ && rb_nav_has_mesh(); }
  bool nearest_point(Vec3 p, Vec3 extents, Vec3& out) const override {
    return ready_ && rb_nav_nearest(&p.x, &extents.x, &out.x);
  }
  bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const override {
    corners.clear();
    if (!ready_) return false;
    float pts[kMaxCorners * 3];
    const int n = rb_nav_find_path(&from.x, &to.x, pts, kMaxCorners);
    // With no path n is -1 and the loop does not run, so corners stays empty and the result is
    // false.
    for (int i = 0; i < n; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return !corners.empty();
  }
  void debug_triangles(std::vector<Vec3>& out) const override {
    out.clear();
    if (!ready_) return;
    // The count is in vertices, so each Vec3 provides the three floats that the copy writes.
    // Count, resize and copy must stay in this order.
    out.resize(static_cast<size_t>(rb_nav_debug_count()));
    rb_nav_debug_copy(reinterpret_cast<float*>(out.data()));
  }

  int add_agent(Vec3 p, const AgentParams& a) override {
    if (!ready_) return -1;
    return rb_nav_add_agent(p.x, p.y, p.z, a.radius, a.height, a.max_speed, a.max_acceleration);
  }
  void remove_agent(int id) override {
    if (ready_) rb_nav_remove_agent(id);
  }
  void set_params(int id, const AgentParams& a) override {
    if (ready_) rb_nav_set_params(id, a.radius, a.height, a.max_speed, a.max_acceleration);
  }
  bool set_target(int id, Vec3 t) override { return ready_ && rb_nav_set_target(id, t.x, t.y, t.z); }
  void clear_target(int id) override {
    if (ready_) rb_nav_clear_target(id);
  }
  void place(int id, Vec3 p) override {
    if (ready_) rb_nav_place(id, p.x, p.y, p.z);
  }
  void halt(int id) override {
    if (ready_) rb_nav_halt(id);
  }
  AgentState state(int id) const override {
    AgentState st;
    float v[9];
    if (!ready_ || !rb_nav_state(id, v)) return st;
    st.position = Vec3(v[0], v[1], v[2]);
    st.velocity = Vec3(v[3], v[4], v[5]);
    st.has_path = v[6] != 0;
    st.pending = v[7] != 0;
    st.remaining = v[8];
    return st;
  }
  void update(float dt) override {
    if (ready_) rb_nav_update(dt);
  }

 private:
  // The page loads the library before the game starts; without it (a page
  // that failed to load it) every query answers "no mesh".
  bool available(std::string& error) {
    ready_ = rb_nav_ready() != 0;
    if (!ready_) error = "the navigation library did not load in this page";
    return ready_;
  }

  bool ready_ = false;
};

// The calls also pass &p.x and let the page read or write three floats from there, which needs x,
// y and z without padding.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "corners are copied as packed floats");

}  // namespace

std::unique_ptr<Backend> make_backend() { return std::make_unique<RecastWebBackend>(); }

}  // namespace rb::nav
