#pragma once
// The bonus display of a match scene: for each player a small model of the
// tank in the player's colour, held in a top corner of the view, and beside
// it the icon of what the tank carries. The speed icon exists only where
// speed bonuses can appear.
namespace rb {
class Transform;
}
class bonus_canvas;

namespace content::scenes {

// `canvas` is the match's screen canvas, `camera` the main camera's
// transform (the models ride on it). `players` is 1 or 2.
bonus_canvas& make_bonus_hud(rb::Transform& canvas, rb::Transform& camera, int players, bool with_speed);

}  // namespace content::scenes
