#pragma once
// The interface of a match scene, wired into its match controller: the round
// banner and the two message texts, the draw banner, the score counters, the
// label that floats over the winner, and the winner screen (two halves that
// slide in, the winner text, a tank model tinted in the winner's colour,
// restart and close buttons, and its music).
namespace rb {
class Transform;
}
namespace Complete {
class GameManager;
}

namespace content::scenes {

// `canvas` is the match's screen canvas; `camera` the main camera's
// transform, which carries the winner screen's tank model. Single player
// counts kills instead of round wins, so it goes without the score counters.
void make_match_hud(Complete::GameManager& gm, rb::Transform& canvas, rb::Transform& camera,
                    bool score_counters = true);

}  // namespace content::scenes
