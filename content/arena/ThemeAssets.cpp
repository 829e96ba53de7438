/*
 * Supplies the look of the three arena themes: wall, ground and border materials, trail colours,
 * shell-end sounds and small decoration models. Materials and meshes are made on first use, kept
 * in function-level statics and shared from then on, so a further decoration adds objects but no
 * new mesh or material. One path fills a theme object from the palettes; the other builds a
 * decoration root and hangs primitive pieces under it, with the variant number choosing both model
 * and heading. Forest is the fallback wherever a theme is neither ice nor dust.
 */
#include "content/arena/ThemeAssets.h"

#include "content/sounds/Sounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content::arena {

namespace {

using Mat = std::shared_ptr<rb::Material>;

// Makes a new material on every call, so callers hold the result in a static. The default black
// emission means no glow.
Mat named(const char* name, rb::Color c, rb::Color emission = rb::Color::black()) {
  Mat m = rb::Material::make(c);
  m->name = name;
  m->emission = emission;
  return m;
}

// Scales the colour channels to 45% and sets alpha to 1 whatever the input had. The ice border
// (0.22, 0.36, 0.58) glows at about (0.10, 0.16, 0.26).
rb::Color border_glow(rb::Color c) { return {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1}; }

struct Palette {
  Mat wall, ground, border;
  rb::Color trail;
};

// Walls stay clearly lighter or darker than their ground, so the maze reads
// at a glance on a small screen, by day and under torchlight. The outer
// walls glow faintly in their own colour: at night, far from the torches,
// they would otherwise sink into the dark floor.
const Palette& palette(scence_type::types t) {
  // Function-level statics: all three palettes are built on the first call, whichever theme is
  // asked for, and the returned reference stays valid until the program ends.
  static const Palette ice{named("Ice wall", {0.90f, 0.95f, 1.00f}), named("Ice ground", {0.55f, 0.70f, 0.84f}),
                           named("Ice border", {0.22f, 0.36f, 0.58f}, border_glow({0.22f, 0.36f, 0.58f})), {0.70f, 0.86f, 1.00f, 1}};
  static const Palette dust{named("Dust wall", {0.66f, 0.44f, 0.27f}), named("Dust ground", {0.84f, 0.70f, 0.47f}),
                            named("Dust border", {0.42f, 0.27f, 0.16f}, border_glow({0.42f, 0.27f, 0.16f})), {0.60f, 0.45f, 0.28f, 1}};
  static const Palette forest{named("Forest wall", {0.47f, 0.45f, 0.40f}),
                              named("Forest ground", {0.36f, 0.58f, 0.28f}),
                              named("Forest border", {0.20f, 0.33f, 0.16f}, border_glow({0.20f, 0.33f, 0.16f})), {0.27f, 0.20f, 0.11f, 1}};
  return t == scence_type::Ice ? ice : t == scence_type::Dust ? dust : forest;
}

// Decoration materials, shared by every copy.
struct DecorMaterials {
  // The one decoration material with an emission, so crystals keep a faint blue light in the dark.
  Mat crystal = named("Crystal", {0.70f, 0.92f, 1.00f}, {0.10f, 0.22f, 0.30f});
  Mat snow = named("Snow", {0.97f, 0.98f, 1.00f});
  Mat pine = named("Snowy pine", {0.20f, 0.42f, 0.38f});
  Mat cactus = named("Cactus", {0.32f, 0.55f, 0.26f});
  Mat rock = named("Rock", {0.55f, 0.42f, 0.33f});
  Mat bone = named("Bone", {0.93f, 0.89f, 0.80f});
  Mat leaves = named("Leaves", {0.18f, 0.50f, 0.20f});
  Mat leaves_light = named("Light leaves", {0.42f, 0.66f, 0.22f});
  Mat bark = named("Bark", {0.42f, 0.28f, 0.16f});
  Mat flower = named("Flower", {0.95f, 0.35f, 0.45f});
};
const DecorMaterials& decor() {
  static const DecorMaterials m;
  return m;
}

// Decoration meshes are made once and shared by every copy.
template <class Make>
const std::shared_ptr<rb::Mesh>& cached(Make make) {
  // Each lambda has a type of its own, so each place that calls this gets its own instantiation
  // and its own static mesh. Two places with equal dimensions still hold two meshes.
  static const std::shared_ptr<rb::Mesh> m = make();
  return m;
}
// The lambda captures nothing, so the expression cannot use local variables such as the variant.
// That also fits the cache: the mesh is made once, and later calls could not change it.
#define RB_MESH(expr) cached([] { return expr; })

// Position and angles are relative to the parent, so turning or scaling a decoration's root
// carries its pieces along. The mesh is taken by value: the move below empties this copy of the
// pointer, not the cached one.
rb::GameObject& piece(rb::Transform& parent, const char* name, std::shared_ptr<rb::Mesh> mesh, const Mat& mat,
                      rb::Vec3 pos, rb::Vec3 euler = rb::Vec3(0)) {
  auto& o = rb::GameObject::create(name, &parent);
  o.transform().set_local_position(pos);
  o.transform().set_local_euler_angles(euler);
  o.add_component<rb::MeshRenderer>(std::move(mesh), mat);
  return o;
}

// Even variants give crystals, odd ones a pine.
void ice_model(rb::Transform& root, unsigned v) {
  const auto& m = decor();
  if (v % 2 == 0) {  // a cluster of crystals
    piece(root, "Crystal", RB_MESH(rb::Mesh::cone(0.45f, 2.2f, 6)), m.crystal, {0, 1.1f, 0});
    piece(root, "Crystal", RB_MESH(rb::Mesh::cone(0.3f, 1.4f, 6)), m.crystal, {0.45f, 0.6f, 0.2f}, {0, 0, -20});
    piece(root, "Crystal", RB_MESH(rb::Mesh::cone(0.25f, 1.1f, 6)), m.crystal, {-0.35f, 0.5f, -0.3f}, {15, 0, 18});
  } else {  // a snowy pine
    piece(root, "Trunk", RB_MESH(rb::Mesh::cylinder(0.15f, 0.6f, 6)), decor().bark, {0, 0.3f, 0});
    // The cones overlap on purpose of shape: the snow cone is narrower than the pine's and sits
    // 0.8 higher, so it covers just the top.
    piece(root, "Pine", RB_MESH(rb::Mesh::cone(0.8f, 1.4f, 7)), m.pine, {0, 1.1f, 0});
    piece(root, "Snow", RB_MESH(rb::Mesh::cone(0.5f, 0.8f, 7)), m.snow, {0, 1.9f, 0});
  }
}

void dust_model(rb::Transform& root, unsigned v) {
  const auto& m = decor();
  // The remainder of an unsigned number is 0, 1 or 2, so the default case is exactly remainder 2.
  switch (v % 3) {
    case 0:  // a cactus with two arms
      piece(root, "Cactus", RB_MESH(rb::Mesh::capsule(0.28f, 2.0f, 8)), m.cactus, {0, 1.0f, 0});
      piece(root, "Arm", RB_MESH(rb::Mesh::capsule(0.16f, 0.8f, 6)), m.cactus, {0.35f, 1.2f, 0}, {0, 0, -35});
      piece(root, "Arm", RB_MESH(rb::Mesh::capsule(0.14f, 0.6f, 6)), m.cactus, {-0.3f, 0.9f, 0}, {0, 0, 40});
      break;
    case 1:  // a pile of rocks
      piece(root, "Rock", RB_MESH(rb::Mesh::bevelled_box(rb::Vec3(1.1f, 0.7f, 0.9f), 0.2f)), m.rock, {0, 0.35f, 0}, {0, 25, 0});
      piece(root, "Rock", RB_MESH(rb::Mesh::bevelled_box(rb::Vec3(0.6f, 0.5f, 0.6f), 0.15f)), m.rock, {0.5f, 0.85f, 0.1f},
            {10, 60, 5});
      break;
    default:  // a skull on a rock
      piece(root, "Rock", RB_MESH(rb::Mesh::bevelled_box(rb::Vec3(0.9f, 0.5f, 0.9f), 0.2f)), m.rock, {0, 0.25f, 0});
      piece(root, "Skull", RB_MESH(rb::Mesh::sphere(0.32f, 8, 6)), m.bone, {0, 0.75f, 0});
      break;
  }
}

void forest_model(rb::Transform& root, unsigned v) {
  const auto& m = decor();
  // Two of three variants are trees, and parity picks the lower crown's leaves, so the pattern
  // repeats every six: dark, light, bush, light, dark, bush.
  if (v % 3 != 2) {  // a tree
    piece(root, "Trunk", RB_MESH(rb::Mesh::cylinder(0.18f, 0.9f, 6)), m.bark, {0, 0.45f, 0});
    piece(root, "Crown", RB_MESH(rb::Mesh::sphere(0.85f, 8, 6)), v % 2 ? m.leaves_light : m.leaves, {0, 1.5f, 0});
    piece(root, "Crown", RB_MESH(rb::Mesh::sphere(0.55f, 8, 6)), m.leaves, {0.3f, 2.1f, 0.1f});
  } else {  // a bush with flowers
    piece(root, "Bush", RB_MESH(rb::Mesh::sphere(0.7f, 8, 6)), m.leaves, {0, 0.45f, 0});
    piece(root, "Flower", RB_MESH(rb::Mesh::sphere(0.14f, 6, 4)), m.flower, {0.35f, 0.85f, 0.3f});
    piece(root, "Flower", RB_MESH(rb::Mesh::sphere(0.12f, 6, 4)), m.flower, {-0.4f, 0.75f, -0.1f});
  }
}

}  // namespace

// One translucent, unlit material serves all themes; the colour that differs by theme is kept
// apart in the palettes. A change made through this pointer shows on everything that uses it.
const std::shared_ptr<rb::Material>& trail_material() {
  static const Mat m = [] {
    Mat t = rb::Material::make(rb::Color(0.3f, 0.3f, 0.3f, 0.6f), rb::ShadingMode::Unlit, rb::BlendMode::Alpha);
    t->name = "Trail";
    return t;
  }();
  return m;
}

// Overwrites the theme's lists, each in the order ice, dust, forest, so one index means the same
// theme in all of them. A new theme needs an entry in every list, a palette, and a branch in
// make_decoration.
void fill_theme(scence_type& theme) {
  const Palette& ice = palette(scence_type::Ice);
  const Palette& dust = palette(scence_type::Dust);
  const Palette& forest = palette(scence_type::Forest);
  // These copy shared pointers, not materials: every theme object filled here refers to the same
  // palette materials.
  theme.wall_material = {ice.wall, dust.wall, forest.wall};
  theme.ground_material = {ice.ground, dust.ground, forest.ground};
  theme.outss = {ice.border, dust.border, forest.border};
  theme.trail_color = {ice.trail, dust.trail, forest.trail};
  theme.clip = {sounds::get(sounds::kShellEndIce), sounds::get(sounds::kShellEndDust),
                sounds::get(sounds::kShellEndForest)};
  theme.trail_material = trail_material();
}

// The result depends on the arguments alone, so the same variant gives the same model and heading
// each time. Variant 10 is a crystal cluster on ice, rocks on dust and a dark-leaved tree in the
// forest.
void make_decoration(scence_type::types kind, rb::Transform& parent, rb::Vec3 position, unsigned variant,
                     float scale) {
  auto& root = rb::GameObject::create("Decoration", &parent);
  root.transform().set_local_position(position);
  // Steps of 47 degrees turn neighbouring variants well apart, and since 47 and 360 share no
  // factor, variants 0 to 359 all get different headings. Variant 10 gives 470 % 360 = 110
  // degrees.
  root.transform().set_local_euler_angles(rb::Vec3(0, static_cast<float>(variant * 47 % 360), 0));
  root.transform().set_local_scale(rb::Vec3(scale));
  if (kind == scence_type::Ice) ice_model(root.transform(), variant);
  else if (kind == scence_type::Dust) dust_model(root.transform(), variant);
  else forest_model(root.transform(), variant);
}

}  // namespace content::arena
