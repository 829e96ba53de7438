#pragma once
// "View<arena>" scenes: an arena under the match camera with nothing else,
// for looking at it. The environment variable REBOUND_VIEW picks a theme and
// the time of day, e.g. REBOUND_VIEW=dust,night; without it the theme is
// drawn as in a match and the stored "night_mode" decides.
#include <functional>
#include <string>

namespace content::arena {

void register_view_scene(const std::string& arena_name);
// The same for an arena `build` makes into the scene (a generated one).
void register_view_scene(const std::string& arena_name, std::function<void()> build);

struct ViewChoice {
  int theme = -1;      // -1: as drawn; else a scence_type::types value
  int night = -1;      // -1: the stored setting; 0 day; 1 night
  std::string error;   // what was not understood
};
ViewChoice parse_view_choice(const std::string& text);

}  // namespace content::arena
