// "render-demo": an arena-sized scene that uses every drawing feature, for
// looking at and for the renderer's tests and benchmark. About 150 wall
// boxes, 10 tanks with smoke, track marks, a laser, an ice block with its
// countdown, torches, trees, an explosion, and a small interface overlay.
// Keys: P switches perspective and orthographic, N night and day, Space
// shakes the camera.
#include <cmath>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

using rb::Color;
using rb::GameObject;
using rb::Vec3;

// The border boxes are 2 wide and centred one unit further out, at x = +-19 and z = +-33, so their
// inner faces lie exactly on these half sizes.
constexpr float kHalfX = 18, kHalfZ = 32;  // the arena's inner half sizes
// Euler angles in degrees. A pitch of 90 looks straight down in build_view, so 50 shines down at a
// slant, while 300 is the same turn as -60 and tips the light's direction above the horizon.
const Vec3 kDaySun{50, 330, 0}, kNightSun{300, 0, 0};

// Position and rotation are local, so with a parent they are measured from it, and without one
// they are world values. The angles are in degrees.
GameObject& object(const std::string& name, Vec3 pos, Vec3 euler = Vec3(0), rb::Transform* parent = nullptr) {
  GameObject& o = GameObject::create(name, parent);
  o.transform().set_local_position(pos);
  o.transform().set_local_rotation(rb::euler(euler));
  return o;
}

// The pointers are moved into the renderer, yet callers that pass a named mesh or material keep
// their own copy. Objects built from the same pointer therefore share it, and a later change to
// that material shows on all of them.
GameObject& solid(const std::string& name, std::shared_ptr<rb::Mesh> mesh, std::shared_ptr<rb::Material> mat,
                  Vec3 pos, Vec3 euler = Vec3(0), rb::Transform* parent = nullptr) {
  GameObject& o = object(name, pos, euler, parent);
  o.add_component<rb::MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

std::shared_ptr<rb::Texture> ground_texture() {
  // Soft tiles with darker grout, drawn in code.
  constexpr int n = 64;
  // The pattern repeats every 32 pixels, so one 64-pixel texture holds two by two tiles and its
  // grout lines meet when the texture is repeated.
  auto t = rb::Texture::make(n, n);
  t->name = "demo ground";
  // The texture is repeated many times over the ground, and without smaller levels the two-pixel
  // grout lines would flicker at a distance.
  t->mipmaps = true;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool grout = x % 32 < 2 || y % 32 < 2;
      // A fixed formula in place of random numbers, so each run gives the same picture. The
      // remainder is 0 to 10, which darkens a tile by at most about 0.045. For x = 5, y = 3 it is
      // 74 % 11 = 8, so speck is about 0.036 and k about 0.914.
      const float speck = static_cast<float>((x * 7 + y * 13) % 11) / 11.0f * 0.05f;
      const float k = grout ? 0.78f : 0.95f - speck;
      t->set_pixel(x, y, Color(0.80f * k, 0.72f * k, 0.55f * k, 1));
    }
  return t;
}

// A low-poly tank facing +z: tracks, hull, turret and barrel. The meshes
// are shared by every tank, as a template's would be.
GameObject& tank(const std::string& name, Vec3 pos, float yaw, Color paint) {
  // These statics are built on the first call and live until the program ends, so later tanks and
  // later loads of the scene reuse them. Changing one at run time would change every tank.
  static const auto track = rb::Mesh::bevelled_box({0.45f, 0.5f, 2.0f}, 0.12f);
  static const auto hull = rb::Mesh::bevelled_box({1.3f, 0.45f, 1.7f}, 0.12f);
  static const auto turret_mesh = rb::Mesh::cylinder(0.48f, 0.35f, 12);
  static const auto barrel = rb::Mesh::cylinder(0.1f, 1.1f, 8);
  static const auto dark = rb::Material::make(Color(0.18f, 0.18f, 0.2f));
  GameObject& t = object(name, pos, {0, yaw, 0});
  // The paint differs per tank, so this material cannot be static like the dark one. Hull and
  // turret share it.
  auto body = rb::Material::make(paint);
  // Half of the track's 0.5 height is 0.25, so the tracks stand on the ground when the tank's own
  // y is 0.
  for (float side : {-0.75f, 0.75f}) solid("Track", track, dark, {side, 0.25f, 0}, Vec3(0), &t.transform());
  solid("Hull", hull, body, {0, 0.55f, 0}, Vec3(0), &t.transform());
  // The hull's top is at 0.55 + 0.225 = 0.775, and the turret's underside at 0.95 - 0.175 is the
  // same height, so the two touch without a gap.
  GameObject& turret = solid("Turret", turret_mesh, body, {0, 0.95f, -0.1f}, Vec3(0), &t.transform());
  // A cylinder stands upright, so the 90-degree pitch lays it along z. Being 1.1 long and centred
  // at 0.7, it runs from 0.15 to 1.25 and begins inside the turret. As the turret's child it would
  // follow any turn of the turret.
  solid("Barrel", barrel, dark, {0, 0, 0.7f}, {90, 0, 0}, &turret.transform());
  // Exhaust smoke that stays where it was puffed out (world space).
  GameObject& exhaust = object("Exhaust", {0, 0.7f, -0.9f}, {-60, 0, 0}, &t.transform());
  auto& smoke = exhaust.add_component<rb::ParticleSystem>();
  smoke.simulation_space = rb::SimulationSpace::World;
  smoke.start_lifetime = {1.4f, 2.0f};
  smoke.start_speed = {0.6f, 1.2f};
  smoke.start_size = {0.35f, 0.6f};
  smoke.end_size = 2.2f;
  smoke.start_color = Color(0.55f, 0.55f, 0.55f, 0.55f);
  // With lifetimes of at most 2 seconds, about 28 x 2 = 56 puffs per tank are alive at once, which
  // matters when tanks are added to a scene used for benchmarks.
  smoke.emission_rate = 28;
  smoke.shape_angle = 15;
  smoke.shape_radius = 0.1f;
  smoke.drag = 0.5f;
  smoke.lit = true;
  return t;
}

// Keeps a ring of mark quads behind a moving object, rewritten every frame
// like the game's track marks: vertex colours fade the old ones out.
class DemoTrail : public rb::Component {
 public:
  // Set by build_tanks after the component is added. While it is null the frame step leaves the
  // mesh alone. It is a plain pointer, so the followed object has to outlive the trail.
  rb::Transform* follow = nullptr;
  std::shared_ptr<rb::Mesh> mesh = std::make_shared<rb::Mesh>();

 protected:
  void on_created() override {
    mesh->name = "demo trail";
    // All vertex data is replaced every frame, so the mesh is marked for frequent updates.
    mesh->mark_dynamic();
    // The marks can lie wherever a tank has driven, so the bounds cover the whole arena instead of
    // one spot.
    mesh->set_bounds(rb::Bounds{Vec3(0), Vec3(2 * kHalfX, 1, 2 * kHalfZ)});
    auto mat = rb::Material::make(Color(0.15f, 0.12f, 0.1f, 1), rb::ShadingMode::Lit, rb::BlendMode::Alpha);
    mat->name = "demo marks";
    // The fade is carried in the vertex colours alone. Without this flag and alpha blending, old
    // marks would look as strong as new ones.
    mat->vertex_colors = true;
    // The renderer gets the same mesh object that on_frame rewrites, so new marks show without
    // touching the renderer again.
    auto& r = game_object().add_component<rb::MeshRenderer>(mesh, mat);
    r.cast_shadows = false;
    r.receive_shadows = false;
  }
  void on_frame() override {
    if (!follow) return;
    const Vec3 p = follow->position();
    // A point is stored only after more than 0.25 units of travel. A standing tank adds nothing,
    // and neighbouring points stay apart, which the normalize below needs: two equal points would
    // give it a zero vector.
    if (points_.empty() || glm::length(p - points_.back()) > 0.25f) points_.push_back(p);
    // Dropping the oldest point moves the rest down one index. As the fade depends on the index,
    // this is also what makes a mark grow fainter with age.
    if (points_.size() > kMax) points_.erase(points_.begin());
    std::vector<Vec3> v, n;
    std::vector<Color> c;
    std::vector<uint32_t> tri;
    for (size_t i = 1; i < points_.size(); ++i) {
      const Vec3 a = points_[i - 1], b = points_[i];
      // The cross product with up gives a level vector at right angles to the travel. At 0.9 to
      // either side the strip is 1.8 wide.
      const Vec3 side = glm::normalize(glm::cross(b - a, rb::kVecUp)) * 0.9f;
      // Index 0 is the oldest point and fully clear. Point 30 gets 30 / 60 = 0.5 and so an alpha
      // of 0.4, and point 59 about 0.79. A trail with few points stays faint even at its newest
      // end, because the divisor is kMax and not the current length.
      const float fade_a = static_cast<float>(i - 1) / kMax, fade_b = static_cast<float>(i) / kMax;
      const uint32_t base = static_cast<uint32_t>(v.size());
      // Four vertices per quad, in the order a and b on one side, then a and b on the other. The
      // triangle indices below rely on it: 0-1-3 and 0-3-2 share the diagonal from 0 to 3.
      for (float s : {-1.0f, 1.0f}) {
        for (auto [q, f] : {std::pair{a, fade_a}, std::pair{b, fade_b}}) {
          // The small lift keeps the marks from lying in the same plane as the ground, where the
          // two would flicker through each other.
          v.push_back(q + side * s + Vec3(0, 0.02f, 0));
          n.push_back(rb::kVecUp);
          c.push_back(Color(1, 1, 1, 0.8f * f));
        }
      }
      tri.insert(tri.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    // The three vertex arrays have equal lengths, four entries per quad. With fewer than two
    // points they are all empty, so nothing is drawn on the first frame.
    mesh->set_vertices(std::move(v));
    mesh->set_normals(std::move(n));
    mesh->set_colors(std::move(c));
    mesh->set_triangles(std::move(tri));
  }

 private:
  static constexpr size_t kMax = 60;
  std::vector<Vec3> points_;
};

// Drives the demo: tanks circling, the countdown, the laser, the keys.
class DemoDirector : public rb::Component {
 public:
  // This and the four lists below are parallel: entry i in each belongs to the same tank. on_frame
  // loops over movers and indexes the others unchecked, so whoever adds a mover has to add to all
  // of them.
  std::vector<rb::Transform*> movers;
  std::vector<float> radius, speed, phase;
  std::vector<Vec3> centre;
  // The builders fill this and the pointers below after the component has been added. on_frame
  // tests them and skips the part whose pointer is null.
  rb::TextMesh* countdown = nullptr;
  rb::LineRenderer* laser = nullptr;
  rb::Transform* laser_from = nullptr;
  rb::Light* sun = nullptr;
  rb::Camera* camera = nullptr;
  // The camera's rest position, local to its rig. on_frame writes the camera's position from it
  // every frame, so a move made elsewhere lasts only if this value changes too.
  Vec3 camera_home{0};

 protected:
  void on_created() override {
    // The callback captures nothing and calls a static function, so it holds no pointer to this
    // component. The returned handle is kept for removing it.
    overlay_ = rb::Renderer::add_overlay([](const rb::OverlayContext& ctx) { draw_banner(ctx); }, 0);
  }
  // The overlay is registered with the renderer and not with the scene, so it has to be taken out
  // here or the banner would stay on other scenes.
  void on_destroyed() override { rb::Renderer::remove_overlay(overlay_); }

  void on_frame() override {
    const float t = static_cast<float>(rb::Time::time());
    for (size_t i = 0; i < movers.size(); ++i) {
      // Speed is in units per second along the circle, and dividing by the radius turns it into
      // radians per second. Tank 2 has 3 / 2.8, about 1.07, and needs some 5.9 seconds for a lap.
      const float a = phase[i] + t * speed[i] / radius[i];
      // The position is worked out afresh from the time instead of being added up, so it does not
      // drift and does not depend on the frame rate.
      movers[i]->set_position(centre[i] + Vec3(std::sin(a) * radius[i], 0, std::cos(a) * radius[i]));
      // Heading along the circle: forward = (sin yaw, 0, cos yaw).
      movers[i]->set_rotation(rb::euler(0, (a + rb::kPi * 0.5f) * rb::kRad2Deg, 0));
    }
    // Counts 3, 2, 1 and starts again: 0.5 s gives 3 - 0 = 3, 2.9 s gives 3 - 2 = 1, and 3.0 s
    // gives 3 again.
    if (countdown) countdown->text = std::to_string(3 - static_cast<int>(t) % 3);
    if (laser && laser_from) {
      // The beam starts at turret height. Its ends are set anew each frame because the tank it
      // comes from keeps moving.
      const Vec3 from = laser_from->position() + Vec3(0, 0.95f, 0);
      laser->set_positions({from, from + laser_from->forward() * 12.0f});
      // The width swings between 0.17 and 0.33, a little over three times a second.
      laser->start_width = 0.25f + 0.08f * std::sin(t * 20);
    }
    using rb::Input;
    using rb::KeyCode;
    if (camera && Input::get_key_down(KeyCode::P)) {
      camera->orthographic = !camera->orthographic;
      camera->field_of_view = 60;
    }
    if (sun && Input::get_key_down(KeyCode::N)) {
      night_ = !night_;
      // The same two constants set the sun here and in build_view, so a second press brings back
      // exactly the starting light.
      sun->transform().set_local_euler_angles(night_ ? kNightSun : kDaySun);
    }
    // The time is set, not added to, so repeated presses restart the shake and cannot pile it up.
    if (Input::get_key_down(KeyCode::Space)) shake_ = 0.4f;
    if (camera) {
      // Shake the camera's local position, as the match camera does.
      shake_ = std::max(0.0f, shake_ - rb::Time::delta_time());
      // The reach falls with the time left: 0.2 seconds give 0.3 units, and 0 puts the camera
      // exactly at home. The two axes swing at different rates so the motion does not run along
      // one line.
      const float k = shake_ * 1.5f;
      camera->transform().set_local_position(camera_home + Vec3(std::sin(t * 73) * k, 0, std::cos(t * 91) * k));
    }
  }

 private:
  static void draw_banner(const rb::OverlayContext& ctx) {
    // A dark strip with the scene's name, through the overlay hook the
    // interface uses.
    auto font = rb::Font::get("DejaVuSans-Bold", 32);
    const float h = 44;
    const uint32_t panel = 0xA0201810u;  // r 0x10, g 0x18, b 0x20, alpha 0xA0
    const float w = static_cast<float>(ctx.framebuffer_width);
    std::vector<rb::OverlayVertex> v = {
        {{0, 0}, {0, 0}, panel}, {{w, 0}, {1, 0}, panel}, {{w, h}, {1, 1}, panel}, {{0, h}, {0, 1}, panel}};
    std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
    // The strip goes first so that the text, drawn by the later call, lies on top of it.
    rb::Renderer::draw_overlay(v.data(), v.size(), idx.data(), idx.size(), nullptr);
    const rb::TextLayout l = font->layout("RENDER DEMO  -  P camera  N night  Space shake", 26);
    // The vectors are reused for the text. Emptying both matters, because the indices of the first
    // glyph have to start at vertex 0 again.
    v.clear();
    idx.clear();
    for (const rb::PlacedGlyph& g : l.glyphs) {
      const uint32_t base = static_cast<uint32_t>(v.size());
      // The line starts 16 pixels in and is centred in the strip: a layout 30 high would begin at
      // (44 - 30) / 2 = 7.
      const rb::Vec2 o(16, (h - l.size.y) * 0.5f);
      const uint32_t c = 0xFFFFFFFFu;
      // The corners go round the quad, and each texture coordinate pairs x and y from the same
      // corner as its position. Mixing the two orders would twist or mirror the letters.
      v.push_back({o + g.min, g.uv_min, c});
      v.push_back({o + rb::Vec2(g.max.x, g.min.y), {g.uv_max.x, g.uv_min.y}, c});
      v.push_back({o + g.max, g.uv_max, c});
      v.push_back({o + rb::Vec2(g.min.x, g.max.y), {g.uv_min.x, g.uv_max.y}, c});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // All the glyphs share the font's atlas, so one call draws the whole line.
    rb::Renderer::draw_overlay(v.data(), v.size(), idx.data(), idx.size(), font->atlas().get());
  }
  int overlay_ = 0;
  float shake_ = 0;
  bool night_ = false;
};

// What the director needs of the view when the scene is built.
struct DemoView {
  rb::Light* sun;
  rb::Camera* camera;
};

// The match camera: straight down, screen up = world -x, right = +z.
DemoView build_view() {
  // The rig stays at the origin unturned, so the camera's local position equals its world position
  // and the shake can work on local values.
  GameObject& rig = object("Camera Rig", {0, 0, 0});
  GameObject& cam_obj = object("Main Camera", {0, 40, 0}, {90, 270, 0}, &rig.transform());
  cam_obj.set_tag("MainCamera");
  auto& cam = cam_obj.add_component<rb::Camera>();
  cam.orthographic = true;
  // The view reaches 20 units up and down from the centre, which just takes in the walls, whose
  // outer faces are at x = +-20.
  cam.orthographic_size = 20;
  cam.background = Color(0.16f, 0.2f, 0.26f);

  GameObject& sun_obj = object("Sun", {0, 20, 0}, kDaySun);
  auto& sun = sun_obj.add_component<rb::Light>(rb::LightType::Directional);
  sun.color = Color(1.0f, 0.95f, 0.85f);
  sun.intensity = 1.0f;
  sun.shadow_strength = 0.75f;
  return {&sun, &cam};
}

// Ground.
void build_ground() {
  auto ground_mat = rb::Material::make(Color::white());
  ground_mat->name = "demo ground";
  ground_mat->main_texture = ground_texture();
  // The plane is 80 by 52 units, so one repeat covers about 4 units each way and a single tile
  // about 2, close to the size of a wall block.
  ground_mat->texture_scale = {20, 12};
  // The plane is made with its long side along x, and the 90-degree yaw turns that side along z.
  // It reaches 8 units past the inner arena on each side.
  solid("Ground", rb::Mesh::plane({2 * kHalfZ + 16, 2 * kHalfX + 16}), ground_mat, {0, 0, 0}, {0, 90, 0});
}

// Walls: the border, then a maze of blocks (about 150 in all).
void build_walls() {
  auto wall = rb::Material::make(Color(0.55f, 0.6f, 0.68f));
  wall->name = "demo wall";
  auto wall_mesh = rb::Mesh::bevelled_box({2, 1.6f, 2}, 0.15f);
  int walls = 0;
  // 33 boxes on each long side. The extra 0.1 keeps the last one if the sum is rounded slightly
  // up.
  for (float z = -kHalfZ; z <= kHalfZ + 0.1f; z += 2)
    for (float x : {-kHalfX - 1, kHalfX + 1}) solid("Wall", wall_mesh, wall, {x, 0.8f, z}), ++walls;
  // 18 boxes on each short side, which brings the border to 66 + 36 = 102.
  for (float x = -kHalfX + 1; x <= kHalfX - 0.9f; x += 2)
    for (float z : {-kHalfZ - 1, kHalfZ + 1}) solid("Wall", wall_mesh, wall, {x, 0.8f, z}), ++walls;
  // A row is a step in x and a column a step in z. With the camera's up at -x and right at +z, the
  // text reads the way the maze looks on screen.
  const char* maze[] = {
      "................................",
      "..###.....#######......###......",
      "..#.................#.......#...",
      "..#....####....#....#...#...#...",
      "..........#....#........#.......",
      "....#.....#....######...####....",
      "....#...........................",
      "....####....####.....#####..##..",
      "..........................#.....",
  };
  // Row 1, column 2 lands at x = -16 + 4 = -12 and z = -31 + 4 = -27. The limit of 152 leaves room
  // for 50 blocks after the border, while the map has 57, so its last seven are not built. Blocks
  // added higher up push out later ones.
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 32; ++col)
      if (maze[row][col] == '#' && walls < 152)
        solid("Wall", wall_mesh, wall, {-kHalfX + 2 + row * 4.0f, 0.8f, -kHalfZ + 1 + col * 2.0f}), ++walls;
}

// Primitives as decoration: trees (cone and cylinder), rocks, barrels.
void build_decorations() {
  auto leaves = rb::Material::make(Color(0.25f, 0.55f, 0.25f));
  auto bark = rb::Material::make(Color(0.45f, 0.3f, 0.18f));
  auto rock = rb::Material::make(Color(0.5f, 0.5f, 0.52f));
  auto barrel = rb::Material::make(Color(0.8f, 0.25f, 0.15f));
  // The first pair is written out so the compiler can work out the list's element type; the others
  // follow it.
  for (auto [x, z] : {std::pair{-14.0f, -27.0f}, {14.0f, 27.0f}, {-14.0f, 20.0f}, {10.0f, -20.0f}}) {
    GameObject& tree = object("Tree", {x, 0, z});
    solid("Trunk", rb::Mesh::cylinder(0.25f, 1.2f, 8), bark, {0, 0.6f, 0}, Vec3(0), &tree.transform());
    // The crown spans 1.1 to 3.7 and the trunk ends at 1.2, so they overlap slightly and show no
    // gap.
    solid("Crown", rb::Mesh::cone(1.2f, 2.6f, 9), leaves, {0, 2.4f, 0}, Vec3(0), &tree.transform());
  }
  // The centres of both rocks are lower than their radius, so they sit partly sunk in the ground.
  solid("Rock", rb::Mesh::sphere(0.9f, 10, 6), rock, {6, 0.4f, -28});
  solid("Rock", rb::Mesh::sphere(0.6f, 8, 5), rock, {7, 0.3f, -26.5f});
  solid("Barrel", rb::Mesh::capsule(0.45f, 1.6f, 10), barrel, {-6, 0.45f, 28}, {0, 0, 90});
}

// Torches: a post, a glowing flame, a point light and a soft glow.
void build_torches() {
  auto post = rb::Material::make(Color(0.3f, 0.25f, 0.2f));
  // Unlit, so the flame keeps its full colour when the sun is switched to night.
  auto flame = rb::Material::make(Color(1.0f, 0.6f, 0.2f), rb::ShadingMode::Unlit);
  for (auto [x, z] : {std::pair{-12.0f, -8.0f}, {12.0f, 8.0f}, {0.0f, 24.0f}, {2.0f, -24.0f}}) {
    GameObject& torch = object("Torch", {x, 0, z});
    solid("Post", rb::Mesh::cylinder(0.15f, 1.6f, 6), post, {0, 0.8f, 0}, Vec3(0), &torch.transform());
    GameObject& fire = solid("Flame", rb::Mesh::sphere(0.25f, 8, 5), flame, {0, 1.75f, 0}, Vec3(0), &torch.transform());
    // Light and glow sit on the flame object itself, so they share its place and would move with
    // it.
    auto& light = fire.add_component<rb::Light>(rb::LightType::Point);
    light.color = Color(1.0f, 0.65f, 0.3f);
    light.intensity = 1.6f;
    light.range = 7;
    auto& glow = fire.add_component<rb::BillboardRenderer>();
    glow.size = {2.2f, 2.2f};
    glow.color = Color(1, 0.6f, 0.25f, 0.5f);
    glow.blend = rb::BlendMode::Additive;
  }
}

// Ten tanks; six drive in circles and leave marks.
void build_tanks(DemoDirector& director) {
  // The loop reads ten entries from this list and from places, so both have to grow if the count
  // does.
  const Color paints[] = {{0.15f, 0.45f, 0.95f}, {0.95f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.95f, 0.8f, 0.15f},
                          {0.7f, 0.3f, 0.9f},    {0.95f, 0.5f, 0.1f}, {0.2f, 0.8f, 0.85f}, {0.9f, 0.9f, 0.9f},
                          {0.5f, 0.35f, 0.2f},   {0.95f, 0.45f, 0.7f}};
  const Vec3 places[] = {{-8, 0, -18}, {8, 0, 18}, {0, 0, 0},  {-6, 0, 10},  {6, 0, -8},
                         {-12, 0, 2},  {12, 0, 3},  {-2, 0, -28}, {3, 0, 28}, {14, 0, -14}};
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees spread the headings over a full turn. For the six movers the director
    // replaces this heading on its first frame.
    GameObject& t = tank("Tank " + std::to_string(i + 1), places[i], i * 36.0f, paints[i]);
    if (i < 6) {
      // These five pushes belong together and keep the director's lists in step.
      director.movers.push_back(&t.transform());
      director.centre.push_back(places[i]);
      director.radius.push_back(2.5f + i * 0.3f);
      director.speed.push_back(i % 2 ? 3.0f : -3.0f);
      // Different starting angles in radians, so the tanks do not circle in unison.
      director.phase.push_back(i * 1.3f);
      // The trail writes world positions into its mesh, so its object stays at the origin and is
      // not a child of the tank, which would move the marks along with it.
      GameObject& trail = object("Marks", Vec3(0));
      trail.add_component<DemoTrail>().follow = &t.transform();
    }
  }
}

// The laser from the first tank, additive and glowing.
void build_laser(DemoDirector& director) {
  GameObject& laser_obj = object("Laser", Vec3(0));
  auto& laser = laser_obj.add_component<rb::LineRenderer>();
  laser.start_color = Color(1, 0.2f, 0.2f, 1);
  laser.end_color = Color(1, 0.5f, 0.3f, 0.3f);
  laser.end_width = 0.1f;
  director.laser = &laser;
  // Needs build_tanks to have run, since an empty list has no first entry to read.
  director.laser_from = director.movers[0];
}

// An ice block with its countdown above it, turned like the camera so it reads.
void build_ice_block(DemoDirector& director) {
  auto ice = rb::Material::make(Color(0.6f, 0.85f, 1.0f, 0.55f), rb::ShadingMode::Lit, rb::BlendMode::Alpha);
  ice->name = "demo ice";
  GameObject& block = solid("Ice Block", rb::Mesh::bevelled_box({2.4f, 1.8f, 2.4f}, 0.2f), ice, {-8, 0.9f, 20});
  // The block is half clear, and a full shadow from it would darken the tank standing inside.
  block.get_component<rb::MeshRenderer>()->cast_shadows = false;
  // This tank is not handed to the director, so it keeps its place and heading.
  tank("Frozen Tank", {-8, 0, 20}, 200, Color(0.85f, 0.3f, 0.3f));
  GameObject& count = object("Countdown", {-8, 2.6f, 20}, {90, 270, 0});
  auto& text = count.add_component<rb::TextMesh>();
  text.character_size = 2.2f;
  text.color = Color(1, 1, 1, 1);
  // No text is set here; the director writes the number each frame.
  director.countdown = &text;
}

// An explosion that repeats: a burst of sparks and a puff.
void build_explosion() {
  GameObject& boom = object("Explosion", {4, 0.5f, 10});
  auto& sparks = boom.add_component<rb::ParticleSystem>();
  sparks.duration = 2;
  sparks.emission_rate = 0;
  // The steady rate is zero, so all 60 sparks come from this burst at the start of the 2-second
  // cycle. They live 0.9 seconds at most, which leaves a pause before the next one.
  sparks.bursts = {{0, 60}};
  sparks.shape = rb::EmitShape::Hemisphere;
  sparks.start_speed = {4, 9};
  sparks.start_lifetime = {0.4f, 0.9f};
  sparks.start_size = {0.25f, 0.5f};
  sparks.start_color = Color(1, 0.75f, 0.3f, 1);
  sparks.start_color_b = Color(1, 0.35f, 0.1f, 1);
  sparks.random_between_colors = true;
  sparks.gravity_modifier = 1;
  sparks.blend = rb::BlendMode::Additive;
  sparks.end_size = 0.3f;
}

// Built in this order, so the scene lists its objects as it always has.
void build_render_demo(rb::Scene&) {
  // Render settings are shared by all scenes, so values left by an earlier one are cleared before
  // anything is built.
  rb::RenderSettings::reset();
  const DemoView view = build_view();
  build_ground();
  build_walls();
  build_decorations();
  build_torches();
  GameObject& director_obj = object("Demo Director", Vec3(0));
  auto& director = director_obj.add_component<DemoDirector>();
  build_tanks(director);
  build_laser(director);
  build_ice_block(director);
  build_explosion();
  director.sun = view.sun;
  director.camera = view.camera;
  // Without this the home would stay at zero, and the first frame would drop the camera from 40
  // units up to the ground.
  director.camera_home = view.camera->transform().local_position();
}

}  // namespace

void register_render_demo() { rb::SceneManager::register_scene("render-demo", build_render_demo); }

}  // namespace content
