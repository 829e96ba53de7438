// The links page: the studio's games and its web site, each opened in the
// browser (addresses are settings of the build).
#include "ads/Link.h"
#include "ads/redirect_link.h"
#include "content/menu/MenuParts.h"
#include "platform/ui/UiScreen.h"

namespace content::menu {

rb::GameObject& make_links(MenuParts& m) {
  rb::GameObject& screen = sub_screen(m, "Links", "MORE GAMES");
  rb::Transform& t = screen.transform();
  label(t, "Caption", {0.5f, 0.5f}, {0, 150}, {900, 44}, "Opens in your web browser", 26).color =
      rb::Color(1, 1, 1, 0.8f);
  rb::Button& games = menu_button(m.kit, t, "Our Games", {0.5f, 0.5f}, {0, 40}, {400, 76}, "OUR GAMES", kAccent);
  auto& link = games.game_object().add_component<Link>();
  games.on_click.add_listener([l = rb::Ref<Link>(&link)] {
    if (l) l->OpenLink();
  });
  rb::Button& site = menu_button(m.kit, t, "Web Site", {0.5f, 0.5f}, {0, -60}, {400, 76}, "WEB SITE");
  auto& redirect = site.game_object().add_component<redirect_link>();
  site.on_click.add_listener([r = rb::Ref<redirect_link>(&redirect)] {
    if (r) r->redirect();
  });
  screen.get_component<rb::UiScreen>()->first_selected = &games;
  return screen;
}

}  // namespace content::menu
