// The navigation cache's reader: a kept file whose checksum holds (anyone can
// compute it) must never lead the navigation library astray. Each input is
// the mesh part of a kept file, sealed with its checksum as the game writes
// it, so every input gets past the file's own checks to the tile check; a
// tile the check lets through is loaded and walked on the way the game does.
//   REBOUND_FUZZ_WRITE_SEED=FILE fuzz_nav_cache  writes a real baked tile to
//   FILE and exits (scripts/fuzz.sh seeds the corpus with it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/nav/NavBackend.h"
#include "platform/nav/NavCache.h"

using namespace rb;
using nav::Bytes;

namespace {

std::unique_ptr<nav::Backend> g_backend;
NavBakeSettings g_settings;
const Bytes kKey = {'a', 'r', 'e', 'n', 'a'};

// Axis-aligned box as twelve triangles.
void add_box(nav::BuildInput& in, Vec3 lo, Vec3 hi, unsigned char walkable) {
  const int base = static_cast<int>(in.vertices.size() / 3);
  for (int i = 0; i < 8; ++i)
    for (float v : {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}) in.vertices.push_back(v);
  const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& f : faces) {
    for (int k : f) in.triangles.push_back(base + k);
    in.walkable.push_back(walkable);
  }
}

// A floor with a wall across it, as the game bakes an arena.
Bytes baked_tile() {
  nav::BuildInput in;
  add_box(in, Vec3(-10, -1, -10), Vec3(10, 0, 10), 1);
  add_box(in, Vec3(-6, 0, -0.5f), Vec3(6, 2, 0.5f), 0);
  in.min = Vec3(-10, -1, -10);
  in.max = Vec3(10, 2, 10);
  std::string error;
  if (!g_backend->build(in, g_settings, error)) return {};
  return g_backend->mesh_data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  log::set_level(LogLevel::Off);
  g_backend = nav::make_backend();
  if (const char* seed = std::getenv("REBOUND_FUZZ_WRITE_SEED")) {
    const Bytes tile = baked_tile();
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(tile.data()),
                                                static_cast<std::streamsize>(tile.size()));
    std::exit(tile.empty() ? 1 : 0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes forged(data, data + size);
  const Bytes file = nav::NavCache::encode(kKey, forged);
  Bytes mesh;
  const char* problem = nav::NavCache::decode(file, kKey, mesh);
  FUZZ_EXPECT(problem == nullptr || forged.empty());
  if (problem) return 0;
  FUZZ_EXPECT(mesh == forged);

  std::string error;
  if (!g_backend->load(mesh, g_settings, error)) {
    FUZZ_EXPECT(!g_backend->has_mesh());
    return 0;
  }
  // What the game asks of a mesh: places, paths, agents that walk them.
  const Vec3 points[] = {Vec3(0, 0, 0), Vec3(-8, 0, -8), Vec3(8, 0, 8), Vec3(0, 0, 5), Vec3(0, 0, -5)};
  Vec3 on;
  std::vector<Vec3> corners;
  for (const Vec3& p : points) {
    g_backend->nearest_point(p, Vec3(2, 2, 2), on);
    g_backend->find_path(points[0], p, corners);
  }
  std::vector<Vec3> triangles;
  g_backend->debug_triangles(triangles);
  const int agent = g_backend->add_agent(points[1], nav::AgentParams{});
  if (agent >= 0) {
    g_backend->set_target(agent, points[2]);
    for (int i = 0; i < 5; ++i) g_backend->update(1.0f / 60);
    g_backend->place(agent, points[3]);
    g_backend->update(1.0f / 60);
    g_backend->remove_agent(agent);
  }
  g_backend->clear();
  return 0;
}
