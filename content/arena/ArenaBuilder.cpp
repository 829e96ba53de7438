#include "content/arena/ArenaBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/WaypointList.h"
#include "arena/NightLight.h"
#include "arena/oc_vall.h"
#include "arena/scence_type.h"
#include "content/arena/ArenaNav.h"
#include "content/arena/ArenaPhysics.h"
#include "content/arena/ThemeAssets.h"
#include "content/arena/WallGlow.h"
#include "platform/core/Layers.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "powerups/bonus_spawn.h"
#include "waves/random_spawn.h"

namespace content::arena {

namespace {

constexpr float kNightAmbient = 0.5f;
constexpr float kApronReach = 150;  // land beyond the arena on every side

struct Rect {
  GridPos min, max;  // inclusive
};

const std::shared_ptr<rb::Mesh>& unit_box() {
  static const auto m = rb::Mesh::box(rb::Vec3(1));
  return m;
}

// A stable number per spot, so an arena looks the same on every load
// without touching the game's random sequence.
unsigned spot_hash(const std::string& name, int a, int b) {
  unsigned h = static_cast<unsigned>(std::hash<std::string>{}(name));
  h ^= static_cast<unsigned>(a) * 0x9E3779B1u + 0x7F4A7C15u + (h << 6) + (h >> 2);
  h ^= static_cast<unsigned>(b) * 0x85EBCA77u + (h << 6) + (h >> 2);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

rb::GameObject& child(rb::Transform& parent, std::string name, rb::Vec3 pos = rb::Vec3(0)) {
  auto& o = rb::GameObject::create(std::move(name), &parent);
  o.transform().set_local_position(pos);
  return o;
}

// A solid box of the maze: a unit box scaled to size, its collider with it.
rb::GameObject& block(rb::Transform& parent, std::string name, rb::Vec3 centre, rb::Vec3 size) {
  auto& o = child(parent, std::move(name), centre);
  o.transform().set_local_scale(size);
  o.set_layer(rb::Layers::kWall);
  o.add_component<rb::MeshRenderer>(unit_box());
  return o;
}

// Wall cells merged into as few boxes as possible: runs along each row,
// then runs of equal span down the rows.
std::vector<Rect> wall_rects(const ArenaData& a) {
  auto is_wall = [&](int r, int c) { const char ch = a.grid[r][c]; return ch == '#' || ch == '^'; };
  std::vector<char> used(static_cast<size_t>(a.rows() * a.cols()), 0);
  std::vector<Rect> out;
  for (int r = 0; r < a.rows(); ++r) {
    for (int c = 0; c < a.cols(); ++c) {
      if (!is_wall(r, c) || used[r * a.cols() + c]) continue;
      int c1 = c;
      while (c1 + 1 < a.cols() && is_wall(r, c1 + 1) && !used[r * a.cols() + c1 + 1]) ++c1;
      int r1 = r;
      for (;;) {
        const int next = r1 + 1;
        if (next >= a.rows()) break;
        bool full = true;
        for (int k = c; k <= c1 && full; ++k) full = is_wall(next, k) && !used[next * a.cols() + k];
        if (!full) break;
        r1 = next;
      }
      for (int rr = r; rr <= r1; ++rr)
        for (int k = c; k <= c1; ++k) used[rr * a.cols() + k] = 1;
      out.push_back({{r, c}, {r1, c1}});
    }
  }
  return out;
}

rb::Vec3 rect_centre(const ArenaData& a, const Rect& r) { return (a.world(r.min) + a.world(r.max)) * 0.5f; }
rb::Vec3 rect_size(const ArenaData& a, const Rect& r, float height) {
  return rb::Vec3((r.max.row - r.min.row + 1) * a.cell_size, height, (r.max.col - r.min.col + 1) * a.cell_size);
}

struct Built {
  rb::Transform* labyrinth = nullptr;
  rb::Transform* ground = nullptr;
  rb::Transform* border = nullptr;
  rb::GameObject* decor[3] = {};
  rb::GameObject* torches = nullptr;
  rb::Light* sun = nullptr;
};

void build_maze(const ArenaData& a, Built& b) {
  const float h = a.wall_height;
  for (const Rect& r : wall_rects(a)) {
    const rb::Vec3 c = rect_centre(a, r);
    add_wall_collider(block(*b.labyrinth, "Wall", rb::Vec3(c.x, h * 0.5f, c.z), rect_size(a, r, h)));
  }
  // Planters: a low themed box, solid to the wall's height, with one
  // decoration per theme on top.
  const float low = h * 0.4f;
  for (size_t i = 0; i < a.planters.size(); ++i) {
    const GridPos p = a.planters[i];
    const rb::Vec3 c = a.world(p);
    auto& o = block(*b.labyrinth, "Planter", rb::Vec3(c.x, low * 0.5f, c.z),
                    rb::Vec3(a.cell_size * 0.9f, low, a.cell_size * 0.9f));
    add_wall_collider(o, rb::Vec3(1 / 0.9f, h / low, 1 / 0.9f), rb::Vec3(0, (h * 0.5f - low * 0.5f) / low, 0));
    const unsigned v = spot_hash(a.name, p.row, p.col);
    for (int t = 0; t < 3; ++t)
      make_decoration(static_cast<scence_type::types>(t), b.decor[t]->transform(), rb::Vec3(c.x, low, c.z), v,
                      a.cell_size * 0.55f);
  }
}

void build_gates(const ArenaData& a, Built& b) {
  for (const Gate& g : a.gates) {
    const Rect r{g.min, g.max};
    const rb::Vec3 c = rect_centre(a, r);
    auto& o = block(*b.labyrinth, std::string("Gate ") + g.letter, rb::Vec3(c.x, a.wall_height * 0.5f, c.z),
                    rect_size(a, r, a.wall_height));
    // A moving wall: kinematic, so it pushes tanks and stays out of the
    // navigation mesh's static geometry.
    // The body first: the collider then joins it rather than the static world.
    make_moving_wall(o);
    add_wall_collider(o);
    auto& slide = o.add_component<oc_vall>();
    slide.end_pos = o.transform().local_position() +
                    rb::Vec3(g.offset.row * a.cell_size, 0, g.offset.col * a.cell_size);
    slide.time = g.interval;
    slide.speed = g.speed;
  }
}

void build_ground_and_border(const ArenaData& a, Built& b) {
  const float w = a.rows() * a.cell_size;   // along x
  const float d = a.cols() * a.cell_size;   // along z
  const float t = a.cell_size, h = a.wall_height * 1.25f;
  // The floor reaches under the border and no further: nothing outside it
  // is ground a tank could stand on.
  add_box_collider(b.ground->game_object(), rb::Vec3(w + 2 * t, 1, d + 2 * t), rb::Vec3(0, -0.5f, 0));
  // Tiles of about eight units, so the ground is several pieces like the
  // walls, each with its own renderer for the theme to dress.
  const int nx = std::max(1, static_cast<int>(std::round(w / 8))), nz = std::max(1, static_cast<int>(std::round(d / 8)));
  const float tx = w / nx, tz = d / nz;
  auto tile_mesh = rb::Mesh::plane(rb::Vec2(tx, tz));
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      auto& t = child(*b.ground, "Tile", rb::Vec3(-w * 0.5f + (i + 0.5f) * tx, 0, -d * 0.5f + (k + 0.5f) * tz));
      t.add_component<rb::MeshRenderer>(tile_mesh);
    }
  // The land around the border, a little lower so it never flickers
  // through the tiles. It reaches far past the arena: a tall phone screen
  // widens the view until the arena's width fits, and shows that much more
  // land above and below it.
  auto& apron = child(*b.ground, "Apron", rb::Vec3(0, -0.05f, 0));
  apron.add_component<rb::MeshRenderer>(rb::Mesh::plane(rb::Vec2(w + 2 * kApronReach, d + 2 * kApronReach)));

  const rb::Vec3 centres[4] = {{-(w + t) * 0.5f, h * 0.5f, 0}, {(w + t) * 0.5f, h * 0.5f, 0},
                               {0, h * 0.5f, -(d + t) * 0.5f}, {0, h * 0.5f, (d + t) * 0.5f}};
  const rb::Vec3 sizes[4] = {{t, h, d + 2 * t}, {t, h, d + 2 * t}, {w, h, t}, {w, h, t}};
  for (int i = 0; i < 4; ++i) add_wall_collider(block(*b.border, "Border", centres[i], sizes[i]));

  // A loose ring of decorations outside the border.
  const float ring_x = (w + t) * 0.5f + t * 1.6f, ring_z = (d + t) * 0.5f + t * 1.6f;
  const float step = 4.5f;
  std::vector<rb::Vec3> spots;
  for (float z = -ring_z; z <= ring_z; z += step) spots.push_back({-ring_x, 0, z}), spots.push_back({ring_x, 0, z});
  for (float x = -ring_x + step; x < ring_x; x += step) spots.push_back({x, 0, -ring_z}), spots.push_back({x, 0, ring_z});
  for (size_t i = 0; i < spots.size(); ++i) {
    const unsigned v = spot_hash(a.name, static_cast<int>(i), 7);
    const rb::Vec3 jitter(((v >> 4) % 100) / 100.0f - 0.5f, 0, ((v >> 12) % 100) / 100.0f - 0.5f);
    for (int th = 0; th < 3; ++th)
      make_decoration(static_cast<scence_type::types>(th), b.decor[th]->transform(), spots[i] + jitter * 1.5f, v,
                      1.0f + ((v >> 20) % 40) / 100.0f);
  }
}

void build_lights(const ArenaData& a, rb::Transform& root, Built& b) {
  // By night the torches light the arena, but the maze must still read
  // everywhere, so some of the sky's light stays.
  rb::RenderSettings::night_ambient = kNightAmbient;
  auto& sun = child(root, "Directional Light");
  sun.transform().set_euler_angles(kDaySun);
  b.sun = &sun.add_component<rb::Light>(rb::LightType::Directional);
  b.sun->color = rb::Color(1.0f, 0.96f, 0.88f);
  b.sun->intensity = 1.05f;

  b.torches = &child(root, kTorches);
  static const auto post = rb::Mesh::cylinder(0.12f, 0.7f, 6);
  static const auto flame = rb::Mesh::cone(0.22f, 0.45f, 6);
  static const auto post_mat = [] { auto m = rb::Material::make(rb::Color(0.30f, 0.20f, 0.12f)); m->name = "Torch post"; return m; }();
  static const auto flame_mat = [] {
    auto m = rb::Material::make(rb::Color(1.0f, 0.62f, 0.18f), rb::ShadingMode::Unlit);
    m->name = "Torch flame";
    m->emission = rb::Color(1.0f, 0.55f, 0.15f);
    return m;
  }();
  auto torch_at = [&](rb::Vec3 base) {
    auto& torch = child(b.torches->transform(), "Torch", base);
    child(torch.transform(), "Post", rb::Vec3(0, 0.35f, 0)).add_component<rb::MeshRenderer>(post, post_mat);
    auto& f = child(torch.transform(), "Flame", rb::Vec3(0, 0.9f, 0));
    f.add_component<rb::MeshRenderer>(flame, flame_mat).cast_shadows = false;
    auto& light = f.add_component<rb::Light>(rb::LightType::Point);
    light.color = rb::Color(1.0f, 0.66f, 0.32f);
    light.intensity = 2.2f;
    light.range = 8.0f * a.cell_size;
  };
  for (const GridPos p : a.torches) {
    const rb::Vec3 c = a.world(p);
    torch_at(rb::Vec3(c.x, a.wall_height, c.z));
  }
  // The border's corners and the middle of its long sides carry torches
  // too, so no corner of the arena is left in the dark.
  const float hx = (a.rows() + 1) * a.cell_size * 0.5f, hz = (a.cols() + 1) * a.cell_size * 0.5f;
  const float top = a.wall_height * 1.25f;
  for (float x : {-hx, hx})
    for (float z : {-hz, 0.0f, hz}) torch_at(rb::Vec3(x, top, z));
}

// The maze, ground, border, scenery and torches never move: the renderer
// draws them once and keeps the picture. Sliding walls do move.
void mark_static(const rb::Transform& t) {
  if (t.game_object().get_component<oc_vall>()) return;
  for (rb::MeshRenderer* r : t.game_object().get_components<rb::MeshRenderer>()) r->is_static = true;
  for (const rb::Transform* c : t.children()) mark_static(*c);
}

void build_markers(const ArenaData& a, rb::Transform& root) {
  auto& spawns = child(root, kSpawnPoints);
  for (const SpawnPoint& s : a.spawns) {
    auto& p = child(spawns.transform(), "SpawnPoint", a.world(s.cell));
    p.transform().set_euler_angles(rb::Vec3(0, s.facing, 0));
  }
  spawns.add_component<random_spawn>();

  auto& bonus = child(root, kBonusPoints);
  for (const GridPos p : a.bonus_points) child(bonus.transform(), "BonusPoint", a.world(p));
  bonus.add_component<bonus_spawn>();

  auto& way = child(root, kWayPoints);
  for (const PatrolPoint& p : a.patrol) child(way.transform(), std::string("WayPoint ") + p.letter, a.world(p.cell));
  way.add_component<WaypointList>();
}

}  // namespace

rb::GameObject& build_arena(const ArenaData& a) {
  auto& root = rb::GameObject::create(a.name);
  Built b;
  b.labyrinth = &child(root.transform(), kLabyrinth).transform();
  b.ground = &child(root.transform(), kGround).transform();
  b.border = &child(root.transform(), kBorder).transform();
  auto& decorations = child(root.transform(), "Decorations");
  const char* decor_names[3] = {"Ice", "Dust", "Forest"};
  for (int t = 0; t < 3; ++t) b.decor[t] = &child(decorations.transform(), decor_names[t]);

  build_maze(a, b);
  build_gates(a, b);
  build_ground_and_border(a, b);
  build_lights(a, root.transform(), b);
  build_markers(a, root.transform());
  for (const rb::Transform* t : {b.labyrinth, b.ground, b.border, &decorations.transform(), &b.torches->transform()})
    mark_static(*t);

  auto& theme_obj = child(root.transform(), "Theme");
  auto& theme = theme_obj.add_component<scence_type>();
  fill_theme(theme);
  theme.obje = {b.decor[0], b.decor[1], b.decor[2]};
  theme.labrinth = b.labyrinth;
  theme.Ground = b.ground;
  theme.out_transform = b.border;
  theme.directional_light = b.sun;
  theme.torchs = b.torches;
  theme_obj.add_component<WallGlow>().theme = &theme;

  auto& nav = root.add_component<ArenaNav>();
  const float w = a.rows() * a.cell_size, d = a.cols() * a.cell_size;
  nav.settings.ground_min = rb::Vec2(-w * 0.5f, -d * 0.5f);
  nav.settings.ground_max = rb::Vec2(w * 0.5f, d * 0.5f);
  return root;
}

}  // namespace content::arena
