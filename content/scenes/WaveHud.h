#pragma once
// The single-player parts of a match interface, wired into the wave
// controller: the side panel with the kill count and the wave, the best
// score, and the new-record label on the winner screen.
namespace rb {
class Transform;
}
class round_controller;

namespace content::scenes {

// `canvas` is the match's screen canvas; `winner_top` the winner screen's
// upper half, which carries the new-record label.
void make_wave_hud(round_controller& rc, rb::Transform& canvas, rb::Transform& winner_top);

}  // namespace content::scenes
