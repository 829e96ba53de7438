#pragma once
// The single-player parts of a match interface, wired into the wave
// controller: the side panel with the kill count and the wave, the best
// score, and the new-record label on the winner screen.
namespace rb {
class GameObject;
class Transform;
}
class round_controller;

namespace content::scenes {

// `canvas` is the match's screen canvas; `winner_top` the winner screen's
// upper half, which carries the new-record label; the corner cards keep
// clear of `top_middle` (the pause button), when given.
void make_wave_hud(round_controller& rc, rb::Transform& canvas, rb::Transform& winner_top,
                   rb::GameObject* top_middle = nullptr);

}  // namespace content::scenes
