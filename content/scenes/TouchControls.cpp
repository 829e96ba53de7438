#include "content/scenes/TouchControls.h"

#include "content/icons/Icons.h"
#include "content/scenes/TouchControlLayout.h"
#include "content/scenes/TouchControlSize.h"
#include "controls/FloatingJoystick.h"
#include "controls/Joystick.h"
#include "controls/mobile_controller.h"
#include "controls/press_controller.h"
#include "match/Replays.h"
#include "menus/TouchControlsShown.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"

namespace content::scenes {

namespace {

using namespace touch_layout;

// How far up the screen a touch still brings a floating pad.
constexpr float kFloatingZoneHeight = 0.55f;

// The lower part of the player's half of the screen: an invisible image
// that takes touches only while the floating joystick is on. Made before
// the pads and buttons, so it lies under them and they keep their touches.
FloatingJoystick& make_floating_zone(rb::Transform& panel, int player, float side) {
  auto& zone = rb::ui::make_image(panel, "P" + std::to_string(player) + "StickZone", {0, 0}, {0, 0}, {0, 0},
                                  nullptr, rb::Color(1, 1, 1, 0));
  auto* r = zone.game_object().get_component<rb::RectTransform>();
  r->anchor_min = {side < 0 ? 0.0f : 0.5f, 0};
  r->anchor_max = {side < 0 ? 0.5f : 1.0f, kFloatingZoneHeight};
  r->pivot = {0, 0};
  r->set_offsets({0, 0}, {0, 0});
  zone.raycast_target = false;
  auto& floating = zone.game_object().add_component<FloatingJoystick>();
  floating.player = player;
  return floating;
}

// One player's corner. `side` is -1 for the left edge, +1 for the right;
// `fire_side` is where the fire button goes: the same side in the duel, the
// other corner for a player alone, one thumb on each. TouchControlLayout
// gives them their sizes and places for the screen.
mobile_controller::control1 make_player_controls(rb::Transform& panel, int player, float side, float fire_side,
                                                 FloatingJoystick& floating) {
  const rb::Vec2 corner(side < 0 ? 0.0f : 1.0f, 0.0f);
  const std::string tag = "P" + std::to_string(player);

  auto& pad = rb::ui::make_image(panel, tag + "Joystick", corner, {0, 0}, rb::Vec2(kPad),
                                 icons::get(icons::Icon::JoystickPad), rb::Color(1, 1, 1, 0.55f));
  // The stick measures from the pad's position, so that must be its centre.
  auto* pad_rect = pad.game_object().get_component<rb::RectTransform>();
  pad_rect->pivot = {0.5f, 0.5f};
  auto& knob = rb::ui::make_image(pad.transform(), "Knob", {0.5f, 0.5f}, {0, 0}, rb::Vec2(kKnob),
                                  icons::get(icons::Icon::JoystickKnob), rb::Color(1, 1, 1, 0.85f));
  knob.raycast_target = false;
  auto& joy = pad.game_object().add_component<Joystick>();
  joy.Background = pad_rect;
  joy.Knob = knob.game_object().get_component<rb::RectTransform>();
  joy.offset = 1;
  // Player 1 also drives with the first gamepad, player 2 with the second.
  joy.desktop = DesktopStick::stored(player, player - 1);

  const rb::Vec2 fire_corner(fire_side < 0 ? 0.0f : 1.0f, 0.0f);
  auto& fire = rb::ui::make_button(panel, tag + "Fire", fire_corner, {0, 0}, rb::Vec2(kFire), {},
                                   icons::get(icons::Icon::FireButton), rb::Color(1, 1, 1, 0.7f));
  fire.game_object().add_component<press_controller>().gamepad = player - 1;

  auto& layout = pad.game_object().add_component<TouchControlLayout>();
  layout.pad = pad_rect;
  layout.knob = joy.Knob;
  layout.fire = fire.game_object().get_component<rb::RectTransform>();
  layout.side = side;
  layout.fire_side = fire_side;
  floating.joy = &joy;
  layout.floating = &floating;
  // Placed at once for the reference screen; the first frame fits it to the real one.
  layout.place_reference();

  mobile_controller::control1 c;
  c.joy = &joy;
  c.fire_bt = &fire;
  return c;
}

}  // namespace

mobile_controller& make_touch_controls(rb::Transform& canvas, int players) {
  auto& panel = rb::ui::make_stretched(canvas, "MobileControls");
  auto& mc = panel.add_component<mobile_controller>();
  auto& shown = panel.add_component<TouchControlsShown>();
  shown.group = &panel.add_component<rb::CanvasGroup>();
  shown.replay = Complete::Replays::playing();
  mc.control_panel = &panel;
  FloatingJoystick& zone1 = make_floating_zone(panel.transform(), 1, -1);
  FloatingJoystick* zone2 = players >= 2 ? &make_floating_zone(panel.transform(), 2, +1) : nullptr;
  mc.p1 = make_player_controls(panel.transform(), 1, -1, players >= 2 ? -1 : +1, zone1);
  if (zone2) mc.p2 = make_player_controls(panel.transform(), 2, +1, +1, *zone2);
  return mc;
}

}  // namespace content::scenes
