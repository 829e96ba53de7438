#pragma once
// The pause button and pause panel of a match scene, wired into its match
// controller: the button (top middle) and the night switch beside it, and a
// panel of two halves that slide in over the match (the top one says
// PAUSED, the bottom one holds RESUME, RESTART and MENU). Escape, P, a pad's
// Start and the loss of the window's focus pause too.
namespace rb {
class Transform;
}
namespace Complete {
class GameManager;
}
class pause_controller;

namespace content::scenes {

// `hud` is the match's screen canvas, which carries the buttons; the panel
// gets a canvas of its own over the match's interface and under the fade.
pause_controller& make_pause_panel(Complete::GameManager& gm, rb::Transform& hud);

}  // namespace content::scenes
