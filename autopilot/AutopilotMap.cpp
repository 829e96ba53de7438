/*
 * Turns the solid colliders of a scene into a grid of free and blocked cells, then tells whether a
 * point, a straight line or a whole route is open to a tank. build() has to run first: while
 * width_ is 0, points count as blocked, no line is clear and paths come back empty. The clearance
 * is put into the grid by growing each obstacle, so the queries can treat the tank as a single
 * point. World positions become cells on the way in, and centre_of() turns the cells of a path
 * back into world positions.
 */
#include "autopilot/AutopilotMap.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A footprint on the ground plane: the y of each corner holds world z, as it also does in lo, hi
// and origin_.
struct Box {
  rb::Vec2 min, max;  // x, z
};

// Solid things a tank cannot drive through and that stay where they are
// unless the arena moves them.
std::vector<Box> fixed_obstacles(const AutopilotMap::Settings& s, int ignore_layer) {
  std::vector<Box> out;
  for (rb::Collider* c : rb::GameObject::find_objects_of_type<rb::Collider>()) {
    if (!c->is_active_and_enabled() || c->is_trigger() || !c->in_world()) continue;
    if (c->game_object().layer() == ignore_layer) continue;
    // A collider on a body that physics moves freely is left out, since its place would soon be
    // out of date; a kinematic one stays in. The layer is tested on the body too, because the
    // collider may sit on another object than its body.
    if (const rb::Rigidbody* body = c->attached_rigidbody()) {
      if (!body->is_kinematic() || body->game_object().layer() == ignore_layer) continue;
    }
    const rb::WorldBox b = c->bounds();
    // With the default heights, a floor whose top is at 0 is no obstacle, and neither is a beam
    // that starts at 2 or higher.
    if (b.max.y <= s.low_y || b.min.y >= s.high_y) continue;
    out.push_back({{b.min.x, b.min.z}, {b.max.x, b.max.z}});
  }
  return out;
}

// The result depends on the order of the calls as well as on the values. Rounding to steps lets
// tiny shifts pass as no change: 1.0 and 1.02 both give 20, while 1.03 gives 21.
uint64_t mix(uint64_t h, float v) {
  const auto q = static_cast<int64_t>(std::lround(v * 20.0f));  // 5 cm steps
  h ^= static_cast<uint64_t>(q) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

void AutopilotMap::build(const Settings& settings, const std::vector<rb::Vec3>& keep_in, int ignore_layer) {
  const std::vector<Box> boxes = fixed_obstacles(settings, ignore_layer);

  // Starting inside out lets the first box or point set both corners; if they are still inside out
  // afterwards, there was neither.
  rb::Vec2 lo(1e30f), hi(-1e30f);
  for (const Box& b : boxes) {
    lo = glm::min(lo, b.min);
    hi = glm::max(hi, b.max);
  }
  float y = 0;
  for (const rb::Vec3& p : keep_in) {
    lo = glm::min(lo, rb::Vec2(p.x, p.z));
    hi = glm::max(hi, rb::Vec2(p.x, p.z));
    y += p.y;
  }
  if (lo.x > hi.x) {  // nothing at all to map
    width_ = height_ = 0;
    blocked_.clear();
    return;
  }
  lo -= rb::Vec2(settings.margin);
  hi += rb::Vec2(settings.margin);

  // Only rebuild when the obstacles changed (sliding walls move now and then).
  uint64_t h = boxes.size();
  for (const Box& b : boxes) h = mix(mix(mix(mix(h, b.min.x), b.min.y), b.max.x), b.max.y);
  // Hashes the spacing the caller asked for, not the coarser one that may be chosen below, so the
  // same request matches next time.
  h = mix(mix(h, settings.cell), settings.clearance);
  // The width test forces a rebuild after the map was emptied, because emptying it leaves the old
  // fingerprint in place.
  if (h == fingerprint_ && width_ > 0) return;
  fingerprint_ = h;
  ++version_;

  settings_ = settings;
  const float area = (hi.x - lo.x) * (hi.y - lo.y);
  // Large arenas get bigger cells instead of more of them: 400 x 400 units at 0.5 would need
  // 640,000 cells, so with a limit of 160,000 the spacing becomes 1.
  if (area / (settings_.cell * settings_.cell) > static_cast<float>(settings_.max_cells))
    settings_.cell = std::sqrt(area / static_cast<float>(settings_.max_cells));
  const float cell = settings_.cell;
  origin_ = lo;
  width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell)));
  height_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell)));
  y_ = keep_in.empty() ? 0.0f : y / static_cast<float>(keep_in.size());
  blocked_.assign(static_cast<size_t>(width_) * height_, 0);

  const float grow = settings_.clearance;
  for (const Box& b : boxes) {
    // Cells whose centre lies inside the box grown by the clearance.
    const int x0 = std::max(0, static_cast<int>(std::ceil((b.min.x - grow - origin_.x) / cell - 0.5f)));
    // Both ends are inclusive. With origin 0, cell 0.5 and clearance 1, a box from 4 to 5 grows to
    // 3 to 6 and blocks cells 6 to 11, whose centres run from 3.25 to 5.75.
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((b.max.x + grow - origin_.x) / cell - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((b.min.y - grow - origin_.y) / cell - 0.5f)));
    const int z1 = std::min(height_ - 1, static_cast<int>(std::floor((b.max.y + grow - origin_.y) / cell - 0.5f)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) blocked_[index(x, z)] = 1;
  }
}

bool AutopilotMap::cell_of(rb::Vec3 p, int& x, int& z) const {
  if (width_ == 0) return false;
  // The floor matters below the origin: a plain cast would turn -0.3 into 0 and place an outside
  // point in the first column.
  x = static_cast<int>(std::floor((p.x - origin_.x) / settings_.cell));
  z = static_cast<int>(std::floor((p.z - origin_.y) / settings_.cell));
  return x >= 0 && z >= 0 && x < width_ && z < height_;
}

bool AutopilotMap::free_cell(int x, int z) const {
  return x >= 0 && z >= 0 && x < width_ && z < height_ && !blocked_[index(x, z)];
}

// Points off the map count as blocked; the cell test comes first so that blocked_ is never read
// with an outside index.
bool AutopilotMap::blocked(rb::Vec3 p) const {
  int x = 0, z = 0;
  return !cell_of(p, x, z) || blocked_[index(x, z)];
}

rb::Vec3 AutopilotMap::centre_of(int i) const {
  const int x = i % width_, z = i / width_;
  return {origin_.x + (static_cast<float>(x) + 0.5f) * settings_.cell, y_,
          origin_.y + (static_cast<float>(z) + 0.5f) * settings_.cell};
}

bool AutopilotMap::clear_line(rb::Vec3 a, rb::Vec3 b) const {
  if (width_ == 0) return false;
  const rb::Vec2 d(b.x - a.x, b.z - a.z);
  const float len = std::sqrt(glm::dot(d, d));
  const float step = settings_.cell * 0.5f;
  // At least one step, so that two equal points do not divide by zero.
  const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
  // A tank pressed against a wall starts inside the clearance; let it leave.
  const float leave = settings_.clearance + settings_.cell;
  bool leaving = true;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const rb::Vec3 p(a.x + d.x * t, a.y, a.z + d.y * t);
    if (!blocked(p)) {
      leaving = false;
      continue;
    }
    // Blocked samples pass only before the first free one and within 1.5 units of the start at the
    // default settings. After that, a single blocked sample ends the line.
    if (!(leaving && len * t <= leave)) return false;
  }
  return true;
}

// Searches square rings outwards and takes the closest cell of the first ring that has a free one,
// or returns -1. Needs a map that is not empty, as the clamp has no valid range otherwise.
int AutopilotMap::nearest_free(int x, int z, int radius) const {
  x = std::clamp(x, 0, width_ - 1);
  z = std::clamp(z, 0, height_ - 1);
  if (free_cell(x, z)) return index(x, z);
  for (int r = 1; r <= radius; ++r) {
    int best = -1;
    int best_d = 1 << 30;
    for (int dz = -r; dz <= r; ++dz)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != r || !free_cell(x + dx, z + dz)) continue;
        const int d = dx * dx + dz * dz;
        if (d < best_d) best_d = d, best = index(x + dx, z + dz);
      }
    if (best >= 0) return best;
  }
  return -1;
}

std::vector<rb::Vec3> AutopilotMap::find_path(rb::Vec3 from, rb::Vec3 to) const {
  std::vector<rb::Vec3> path;
  if (width_ == 0) return path;
  const auto cell_index = [&](rb::Vec3 p) {
    const int x = static_cast<int>(std::floor((p.x - origin_.x) / settings_.cell));
    const int z = static_cast<int>(std::floor((p.z - origin_.y) / settings_.cell));
    // Looks past the clearance on both sides plus one unit: 6 cells at the default settings.
    const int reach = static_cast<int>(std::ceil((settings_.clearance * 2 + 1) / settings_.cell));
    return nearest_free(x, z, reach);
  };
  const int start = cell_index(from), goal = cell_index(to);
  if (start < 0 || goal < 0) return path;

  // A* on the grid, eight neighbours, no cutting past a blocked corner.
  const size_t n = blocked_.size();
  std::vector<float> cost(n, 1e30f);
  std::vector<int> came(n, -1);
  std::vector<uint8_t> done(n, 0);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  const int gx = goal % width_, gz = goal / width_;
  // The cost in cells if nothing were in the way: 3 across and 1 down gives 3.414, two straight
  // steps and one diagonal. It must not exceed the true cost, or the first arrival at the goal
  // might not be the shortest.
  const auto estimate = [&](int i) {
    const float dx = static_cast<float>(std::abs(i % width_ - gx));
    const float dz = static_cast<float>(std::abs(i / width_ - gz));
    return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
  };
  cost[start] = 0;
  open.push({estimate(start), start});
  while (!open.empty()) {
    const int i = open.top().second;
    open.pop();
    // A cell is pushed again whenever a cheaper way to it turns up; the older entries stay in the
    // queue and are dropped here.
    if (done[i]) continue;
    done[i] = 1;
    if (i == goal) break;
    const int x = i % width_, z = i / width_;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        const int nx = x + dx, nz = z + dz;
        if (!free_cell(nx, nz)) continue;
        // A diagonal step needs both cells beside it free, or the tank would clip the corner
        // between them.
        if (dx != 0 && dz != 0 && (!free_cell(x + dx, z) || !free_cell(x, z + dz))) continue;
        const int j = index(nx, nz);
        const float c = cost[i] + ((dx != 0 && dz != 0) ? 1.41421356f : 1.0f);
        if (c < cost[j]) {
          cost[j] = c;
          came[j] = i;
          open.push({c + estimate(j), j});
        }
      }
  }
  // The goal is marked done only when it is taken from the queue, so an unmarked goal means the
  // search ran dry.
  if (!done[goal]) return path;
  // Follows the links back from goal to start, hence the reversal below. If both ends fall in the
  // same cell, the path has one point.
  for (int i = goal; i >= 0; i = came[i]) {
    path.push_back(centre_of(i));
    if (i == start) break;
  }
  std::reverse(path.begin(), path.end());
  return path;
}
