#pragma once
// What the menu scene's builders hand each other: the kit, the flow and
// colour components and the preview tanks the sub-screens drive.
#include "content/menu/MenuKit.h"
#include "platform/core/GameObject.h"

class LevelChanger;
class chance_keycode;
class menu_anim_controller;
class select_color;
class best_write;
class FirstGameCard;

namespace rb {
class AudioSource;
}

namespace content::menu {

inline constexpr float kPageSeconds = 0.5f;  // a page's slide, as long as the flow's hide

struct MenuParts {
  MenuKit kit;
  rb::Transform* root = nullptr;  // the menu canvas
  menu_anim_controller* flow = nullptr;
  select_color* colors = nullptr;
  chance_keycode* keys = nullptr;
  LevelChanger* fader = nullptr;
  rb::GameObject* p1_tank = nullptr;   // the one-player screen's
  rb::GameObject* p2_tank = nullptr;   // the two-player screen's left
  rb::GameObject* p2_tank2 = nullptr;  // and right
  rb::AudioSource* music = nullptr;    // what the sound switch starts and stops
  FirstGameCard* card = nullptr;       // before the first match ever
};

// A sub-screen: a full-canvas page, hidden, with its heading and a back
// button that returns to the main panel.
rb::GameObject& sub_screen(MenuParts& m, const char* name, const char* title);

rb::GameObject& make_two_player_colours(MenuParts& m);
// ONLINE and its HOST and JOIN pages; back from ONLINE goes to `two_players`.
rb::GameObject& make_online_pages(MenuParts& m, rb::GameObject& two_players);
rb::GameObject& make_one_player_colours(MenuParts& m, best_write& scores);
rb::GameObject& make_settings(MenuParts& m);
// The second settings page; its back button returns to `settings`.
rb::GameObject& make_more_settings(MenuParts& m, rb::GameObject& settings);
// Fills `scores`' page texts; its second pair sits on the one-player page.
rb::GameObject& make_best_scores(MenuParts& m, best_write& scores);
rb::GameObject& make_links(MenuParts& m);
// The card's pictures, over every page (the component is made first, on the flow object).
void make_first_game_card(MenuParts& m);

}  // namespace content::menu
