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

Complete::CameraControl& make_camera_rig();

}  // namespace content::scenes
