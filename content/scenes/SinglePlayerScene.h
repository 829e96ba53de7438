#pragma once
// The single-player scene "1Player": the match controller with the
// single-player rules, the player's tank and the first computer tank, the
// wave controller with its side panel, best score and new-record label, and
// touch controls for one player. The arena loader always picks the
// single-player arena.
namespace rb {
class Scene;
}

namespace content::scenes {

void build_single_player(rb::Scene& scene);

}  // namespace content::scenes
