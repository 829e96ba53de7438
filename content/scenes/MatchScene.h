#pragma once
// What the two match scenes share: the match controller first (its created
// and first-frame steps must have run before the arena loader starts the
// match), the camera rig, one tank record per template with the scene's own
// first-round spawn points, the interface with the touch controls, and, once
// the mode has added its own parts, the loading panel, the fade and the
// arena loader over everything.
#include <vector>

#include "platform/core/Template.h"

namespace rb {
class Transform;
}
namespace Complete {
class CameraControl;
class GameManager;
}  // namespace Complete

namespace content::scenes {

struct MatchParts {
  Complete::GameManager* gm = nullptr;
  Complete::CameraControl* rig = nullptr;
  rb::Transform* camera = nullptr;
  rb::Transform* hud = nullptr;   // the screen canvas of the match interface
};

struct MatchSetup {
  bool single_player = false;
  // Record 0 is player 1; the others start at player 2's point.
  std::vector<rb::Template> tanks;
  int touch_players = 2;
  bool score_counters = true;
};

MatchParts begin_match_scene(const MatchSetup& setup);
void finish_match_scene(const MatchParts& parts);

}  // namespace content::scenes
