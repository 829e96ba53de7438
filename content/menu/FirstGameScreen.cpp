// The first-game card: over the whole menu, how to drive and fire, the touch
// controls, and the one rule that surprises everyone.
#include "content/menu/MenuParts.h"
#include "menus/FirstGameCard.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"

namespace content::menu {

void make_first_game_card(MenuParts& m) {
  if (!m.card) return;
  rb::GameObject& page = rb::ui::make_stretched(*m.root, "First Game");
  // The whole screen takes the press that puts it away, so nothing under it answers.
  auto& dim = page.add_component<rb::Image>();
  dim.color = rb::Color(0.04f, 0.05f, 0.08f, 0.94f);
  auto& screen = page.add_component<rb::UiScreen>();
  screen.appear_seconds = 0.3f;
  screen.priority = 20;  // over the page it opened on
  screen.space_presses = false;
  rb::Transform& t = page.transform();
  heading(t, "FIRST GAME", 90).font_style = rb::FontStyle::Bold;
  rb::Text& keys = label(t, "Card Keys", {0.5f, 0.5f}, {0, 110}, {1180, 110}, "", 30);
  label(t, "Card Touch", {0.5f, 0.5f}, {0, 10}, {1180, 70},
        "ON A TOUCH SCREEN: EACH PLAYER'S STICK AND FIRE BUTTON\nSIT IN THEIR OWN HALF OF THE SCREEN", 24)
      .color = rb::Color(1, 1, 1, 0.8f);
  rb::Text& rule = label(t, "Card Rule", {0.5f, 0.5f}, {0, -100}, {1100, 70}, "SHELLS BOUNCE: WATCH YOUR BACK!", 44);
  rule.color = kAccent;
  rule.font_style = rb::FontStyle::Bold;
  label(t, "Card Go On", {0.5f, 0.5f}, {0, -220}, {900, 44}, "PRESS ANY KEY, CLICK OR TAP TO PLAY", 24).color =
      rb::Color(1, 1, 1, 0.6f);
  m.card->card = &page;
  m.card->keys_text = &keys;
  page.set_active(false);
}

}  // namespace content::menu
