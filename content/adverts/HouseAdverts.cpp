// The game's own full-screen adverts, which the built-in advert provider
// shows in turn: each tells of something in the game, with its icon, and
// its call to action does what it says.
#include <functional>
#include <string>

#include "common/GameNames.h"
#include "common/MatchInput.h"
#include "content/Registry.h"
#include "content/icons/Icons.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

namespace content {

namespace {

// Leaves whatever is showing for `scene`; time runs again first, since an
// advert may close over a paused match.
void go_to(const std::string& scene) {
  rb::Time::set_time_scale(1);
  rb::SceneManager::load_scene(scene);
}

// Over a match these restart it through the match's input, as its RESTART
// does, so that an online duel plays again on both sides.
void play_the_duel() {
  if (Complete::MatchInput::restart_pressed(true)) go_to(scene_names::kTwoPlayer);
}

// The match being played again, where the next pickup waits.
void play_again() {
  if (Complete::MatchInput::restart_pressed(true)) go_to(rb::SceneManager::active_scene_name());
}

void try_night_mode() {
  rb::Store::set_int(store_keys::kNightMode, 1);
  play_again();
}

rb::HouseAdCreative creative(const char* title, const char* body, const char* action, icons::Icon picture,
                             rb::Color background, rb::Color accent, std::function<void()> act) {
  rb::HouseAdCreative c;
  c.act = std::move(act);
  c.title = title;
  c.body = body;
  c.action = action;
  c.picture = icons::get(picture);
  c.panel = icons::get(icons::Icon::Panel);
  c.background = background;
  c.accent = accent;
  return c;
}

}  // namespace

void register_adverts() {
  rb::HouseAds::set_creatives({
      creative("EVERY WALL IS A SECOND SHOT", "Bank your shells off the maze and catch your friend behind cover.",
               "PLAY THE DUEL", icons::Icon::Guided, rb::Color(0.07f, 0.10f, 0.16f, 1),
               rb::Color(0.98f, 0.66f, 0.20f, 1), play_the_duel),
      creative("SIX SPECIAL SHELLS", "Shrapnel, guided missiles, a laser, the big ball, ice and the drunk ball.",
               "PICK ONE UP", icons::Icon::Laser, rb::Color(0.12f, 0.06f, 0.14f, 1),
               rb::Color(0.45f, 0.85f, 1.00f, 1), play_again),
      creative("FIGHT BY TORCHLIGHT", "Switch night mode on and the arenas go dark, lit by the torches on the walls.",
               "TRY NIGHT MODE", icons::Icon::NightOn, rb::Color(0.04f, 0.05f, 0.10f, 1),
               rb::Color(1.00f, 0.83f, 0.40f, 1), try_night_mode),
  });
}

}  // namespace content
