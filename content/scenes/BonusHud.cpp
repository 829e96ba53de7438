#include "content/scenes/BonusHud.h"

#include <memory>

#include "content/icons/Icons.h"
#include "content/scenes/HudModel.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "powerups/bonus_canvas.h"

namespace content::scenes {

namespace {

using Kind = content::icons::Icon;

// Screen height fraction of the display's centre line: beside the score
// counters in the duel, below the best score in single player.
constexpr float kDuelRow = 0.905f;
constexpr float kSinglePlayerRow = 0.79f;
constexpr float kModelX = 0.145f;     // from the nearer side
constexpr float kIconX = 0.215f;
constexpr float kIconSize = 70;       // canvas units
constexpr float kModelSize = 0.04f;  // of the screen's shorter side per model unit
// The single player's tank sits on a card like the counters' (their colour,
// unlit, so it reads the same by day and by night): over the arena it would
// otherwise read as one more tank in play.
const rb::Color kCard(0.93f, 0.94f, 0.97f, 1);
const rb::Vec2 kCardSize(3.6f, 2.8f);  // model units
constexpr float kCardCorner = 0.5f;
constexpr float kCardDepth = 5;       // behind the model (at 3)

// What rides on the camera beside the player's corner of the interface,
// shown while `follow` is.
HudModel& hud_holder(rb::Transform& camera, const std::string& name, int player, float row, rb::GameObject& follow) {
  auto& holder = rb::GameObject::create(name, &camera);
  auto& place = holder.add_component<HudModel>();
  place.screen = rb::Vec2(player == 1 ? kModelX : 1 - kModelX, row);
  place.height = kModelSize;
  place.follow = &follow;
  return place;
}

// One part of a model under `parent`, casting no shadow.
rb::MeshRenderer& part(rb::Transform& parent, const char* name, const std::shared_ptr<rb::Mesh>& mesh, rb::Vec3 at,
                       rb::Vec3 euler) {
  auto& o = rb::GameObject::create(name, &parent);
  o.transform().set_local_position(at);
  o.transform().set_local_rotation(rb::euler(euler));
  auto& r = o.add_component<rb::MeshRenderer>(mesh);
  r.cast_shadows = false;
  return r;
}

// A rounded card facing the camera: two crossed boxes and a disc in each
// corner, all of one flat colour, so they read as one shape.
rb::GameObject& make_card(rb::Transform& camera, int player, float row, rb::GameObject& follow) {
  static const auto mat = [] {
    auto m = rb::Material::make(kCard, rb::ShadingMode::Unlit);
    m->name = "HUD card";
    return m;
  }();
  const float w = kCardSize.x, h = kCardSize.y, r = kCardCorner;
  static const auto wide = rb::Mesh::box(rb::Vec3(kCardSize.x, kCardSize.y - 2 * kCardCorner, 0.02f));
  static const auto tall = rb::Mesh::box(rb::Vec3(kCardSize.x - 2 * kCardCorner, kCardSize.y, 0.02f));
  static const auto corner = rb::Mesh::cylinder(kCardCorner, 0.02f, 12);
  HudModel& place = hud_holder(camera, "HudCard" + std::to_string(player), player, row, follow);
  place.depth = kCardDepth;
  place.night_glow = 0;
  // The barrel reaches further forward than the hull reaches back.
  auto& card = rb::GameObject::create("Card", &place.transform());
  card.transform().set_local_position(rb::Vec3(player == 1 ? 0.15f : -0.15f, 0, 0));
  auto flat = [&](const char* name, const std::shared_ptr<rb::Mesh>& mesh, rb::Vec3 at, rb::Vec3 euler) {
    rb::MeshRenderer& r = part(card.transform(), name, mesh, at, euler);
    r.set_shared_material(mat);
    r.receive_shadows = false;
  };
  flat("Wide", wide, rb::Vec3(0), rb::Vec3(0));
  flat("Tall", tall, rb::Vec3(0), rb::Vec3(0));
  for (const float sx : {-1.0f, 1.0f})
    for (const float sy : {-1.0f, 1.0f})
      flat("Corner", corner, rb::Vec3(sx * (w / 2 - r), sy * (h / 2 - r), 0), rb::Vec3(90, 0, 0));
  return place.game_object();
}

// A small tank from above: hull, tracks, turret and a long barrel, every
// part painted in the player's colour by the display.
rb::GameObject& make_model(rb::Transform& camera, int player, float row, rb::GameObject& follow) {
  static const auto hull = rb::Mesh::bevelled_box(rb::Vec3(1.1f, 0.45f, 1.8f), 0.1f);
  static const auto track = rb::Mesh::bevelled_box(rb::Vec3(0.42f, 0.5f, 2.1f), 0.08f);
  static const auto turret = rb::Mesh::cylinder(0.45f, 0.35f, 16);
  static const auto barrel = rb::Mesh::cylinder(0.11f, 1.1f, 10);
  HudModel& place = hud_holder(camera, "BonusTank" + std::to_string(player), player, row, follow);
  // Seen from the camera: its top towards the viewer, facing the middle of
  // the screen, tipped a little so the turret reads as raised.
  auto& tank = rb::GameObject::create("Model", &place.transform());
  const rb::Vec3 facing(player == 1 ? 1.0f : -1.0f, 0, 0);
  tank.transform().set_local_rotation(rb::look_rotation(facing, rb::Vec3(0, 0.35f, -1)));
  rb::Transform& t = tank.transform();
  part(t, "Hull", hull, rb::Vec3(0, 0.52f, 0), rb::Vec3(0));
  part(t, "LeftTrack", track, rb::Vec3(-0.7f, 0.25f, 0), rb::Vec3(0));
  part(t, "RightTrack", track, rb::Vec3(0.7f, 0.25f, 0), rb::Vec3(0));
  part(t, "Turret", turret, rb::Vec3(0, 0.92f, -0.1f), rb::Vec3(0));
  part(t, "Barrel", barrel, rb::Vec3(0, 0.92f, 0.8f), rb::Vec3(90, 0, 0));
  return place.game_object();
}

rb::Ref<rb::GameObject> make_icon(rb::Transform& panel, Kind kind, bool shown) {
  auto& image = rb::ui::make_image(panel, std::string(content::icons::name(kind)), {0.5f, 0.5f}, {0, 0},
                                   {kIconSize, kIconSize}, content::icons::get(kind));
  image.raycast_target = false;
  image.game_object().set_active(shown);
  return &image.game_object();
}

bonus_canvas::player1 make_player(rb::Transform& root, rb::Transform& camera, int player, float row,
                                  bool with_speed, bool on_card) {
  bonus_canvas::player1 p;
  p.player = &make_model(camera, player, row, root.game_object());
  if (on_card) make_card(camera, player, row, root.game_object());
  const float x = player == 1 ? kIconX : 1 - kIconX;
  // Pure fractions, so the icon stays beside the model on any screen.
  auto& panel = rb::ui::make_image(root, "BonusIconP" + std::to_string(player), {x, row}, {0, 0},
                                   {kIconSize + 18, kIconSize + 18}, nullptr, rb::Color(0.05f, 0.06f, 0.09f, 0.6f));
  panel.raycast_target = false;
  content::icons::use_panel(panel);
  rb::Transform& t = panel.transform();
  bonus_canvas::muzzles& m = p.muzzle;
  for (const Complete::WeaponRow& row : Complete::kWeaponRows)
    m.icons[row.kind] = make_icon(t, content::icons::of(row.kind), row.kind == Complete::WeaponKind::Normal);
  if (with_speed) m.speed_bonus = make_icon(t, Kind::Speed, false);
  return p;
}

}  // namespace

bonus_canvas& make_bonus_hud(rb::Transform& canvas, rb::Transform& camera, int players, bool with_speed) {
  auto& root = rb::ui::make_stretched(canvas, "BonusCanvas");
  auto& display = root.add_component<bonus_canvas>();
  const float row = players >= 2 ? kDuelRow : kSinglePlayerRow;
  // Alone, the tank sits over the arena: it gets its card.
  display.p1 = make_player(root.transform(), camera, 1, row, with_speed, players < 2);
  if (players >= 2) display.p2 = make_player(root.transform(), camera, 2, row, with_speed, false);
  return display;
}

}  // namespace content::scenes
