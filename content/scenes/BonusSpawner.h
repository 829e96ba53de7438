#pragma once
// The power-up spawner of a match scene, on the match controller's object:
// a bonus every few seconds of play at the arena's bonus points.
namespace rb {
class GameObject;
}
class bonus_manager;

namespace content::scenes {

bonus_manager& add_bonus_spawner(rb::GameObject& match_controller);

}  // namespace content::scenes
