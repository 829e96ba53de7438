#pragma once
// The match camera: a rig object carrying CameraControl, high over the
// arena's centre, with the main camera as its child (CameraShake, and the
// animator the end of a duel enables). It looks straight down with screen up
// = world -x and screen right = world +z, so player 1's half (z <= 0) is the
// left of the screen.
namespace Complete {
class CameraControl;
}

namespace content::scenes {

inline constexpr float kRigHeight = 40;
inline constexpr float kOrthographicSize = 20;
// How far the end of a duel zooms in on the survivor (orthographic size).
inline constexpr float kVictoryZoomSize = 14;

// The duel's camera also carries the animator that zooms in on the winner;
// single player ends on the whole arena and has none (nothing would switch
// it off, and it would zoom in from the start).
Complete::CameraControl& make_camera_rig(bool victory_zoom_animation = true);

}  // namespace content::scenes
