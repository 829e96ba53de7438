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

// A small tank from above: hull, tracks, turret and a long barrel, every
// part painted in the player's colour by the display.
rb::GameObject& make_model(rb::Transform& camera, int player, float row, rb::GameObject& follow) {
  static const auto hull = rb::Mesh::bevelled_box(rb::Vec3(1.1f, 0.45f, 1.8f), 0.1f);
  static const auto track = rb::Mesh::bevelled_box(rb::Vec3(0.42f, 0.5f, 2.1f), 0.08f);
  static const auto turret = rb::Mesh::cylinder(0.45f, 0.35f, 16);
  static const auto barrel = rb::Mesh::cylinder(0.11f, 1.1f, 10);
  auto& holder = rb::GameObject::create("BonusTank" + std::to_string(player), &camera);
  auto& place = holder.add_component<HudModel>();
  const float x = player == 1 ? kModelX : 1 - kModelX;
  place.screen = rb::Vec2(x, row);
  place.height = kModelSize;
  place.follow = &follow;
  // Seen from the camera: its top towards the viewer, facing the middle of
  // the screen, tipped a little so the turret reads as raised.
  auto& tank = rb::GameObject::create("Model", &holder.transform());
  const rb::Vec3 facing(player == 1 ? 1.0f : -1.0f, 0, 0);
  tank.transform().set_local_rotation(rb::look_rotation(facing, rb::Vec3(0, 0.35f, -1)));
  auto part = [&](const char* name, const std::shared_ptr<rb::Mesh>& mesh, rb::Vec3 at, rb::Vec3 euler) {
    auto& o = rb::GameObject::create(name, &tank.transform());
    o.transform().set_local_position(at);
    o.transform().set_local_rotation(rb::euler(euler));
    o.add_component<rb::MeshRenderer>(mesh).cast_shadows = false;
  };
  part("Hull", hull, rb::Vec3(0, 0.52f, 0), rb::Vec3(0));
  part("LeftTrack", track, rb::Vec3(-0.7f, 0.25f, 0), rb::Vec3(0));
  part("RightTrack", track, rb::Vec3(0.7f, 0.25f, 0), rb::Vec3(0));
  part("Turret", turret, rb::Vec3(0, 0.92f, -0.1f), rb::Vec3(0));
  part("Barrel", barrel, rb::Vec3(0, 0.92f, 0.8f), rb::Vec3(90, 0, 0));
  return holder;
}

rb::Ref<rb::GameObject> make_icon(rb::Transform& panel, Kind kind, bool shown) {
  auto& image = rb::ui::make_image(panel, std::string(content::icons::name(kind)), {0.5f, 0.5f}, {0, 0},
                                   {kIconSize, kIconSize}, content::icons::get(kind));
  image.raycast_target = false;
  image.game_object().set_active(shown);
  return &image.game_object();
}

bonus_canvas::player1 make_player(rb::Transform& root, rb::Transform& camera, int player, float row,
                                  bool with_speed) {
  bonus_canvas::player1 p;
  p.player = &make_model(camera, player, row, root.game_object());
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
  display.p1 = make_player(root.transform(), camera, 1, row, with_speed);
  if (players >= 2) display.p2 = make_player(root.transform(), camera, 2, row, with_speed);
  return display;
}

}  // namespace content::scenes
