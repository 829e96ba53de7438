/*
 * Builds the menu's buttons and texts through rb::ui and then restyles what comes back, so the
 * pages share one look. The two kinds of button click differently: a wide one carries its own
 * hover_controller with the clip, while a round one joins the list in kit.clicks. That list has to
 * be set before the first round button is made, or the button is left out of it. Both kinds end in
 * pointer_over for the pointer picture.
 */
#include "content/menu/MenuKit.h"

#include "content/sounds/Sounds.h"
#include "menus/MauseCuırsor.h"
#include "menus/click_sounds.h"
#include "menus/hover_controller.h"
#include "platform/ui/UiBuild.h"

namespace content::menu {

namespace {

void pointer_over(rb::GameObject& o) { o.add_component<MauseCuırsor>().hover_cursor = icons::get(icons::Icon::Pointer); }

}  // namespace

rb::Button& menu_button(MenuKit&, rb::Transform& parent, std::string name, rb::Vec2 anchor, rb::Vec2 pos,
                        rb::Vec2 size, std::string text, rb::Color color) {
  rb::Button& b = rb::ui::make_button(parent, std::move(name), anchor, pos, size, std::move(text), nullptr, color);
  icons::use_panel(*b.get_component<rb::Image>());
  // make_button creates the caption itself, so its style can only be set afterwards, on the child
  // found here.
  if (auto* t = b.game_object().get_component_in_children<rb::Text>(true)) {
    t->font_style = rb::FontStyle::Bold;
    t->font_size = 34;
    t->color = kInk;
    t->shadow_color = rb::Color(0, 0, 0, 0.45f);
  }
  b.game_object().add_component<hover_controller>().click_clip = sounds::get(sounds::kUiClick);
  pointer_over(b.game_object());
  return b;
}

rb::Button& icon_button(MenuKit& kit, rb::Transform& parent, std::string name, rb::Vec2 anchor, rb::Vec2 pos,
                        icons::Icon icon, float size) {
  rb::Button& b = rb::ui::make_button(parent, std::move(name), anchor, pos, {size, size}, {}, icons::get(icon));
  if (kit.clicks) kit.clicks->butons.push_back(rb::Ref<rb::Button>(&b));
  pointer_over(b.game_object());
  return b;
}

rb::Text& heading(rb::Transform& parent, std::string text, float y_from_top) {
  rb::Text& t = rb::ui::make_text(parent, "Heading", {0.5f, 1}, {0, -y_from_top}, {1000, 90}, std::move(text), 56);
  t.font_style = rb::FontStyle::Bold;
  t.shadow_color = rb::Color(0, 0, 0, 0.6f);
  return t;
}

rb::Text& label(rb::Transform& parent, std::string name, rb::Vec2 anchor, rb::Vec2 pos, rb::Vec2 size, std::string text,
                float font_size) {
  rb::Text& t = rb::ui::make_text(parent, std::move(name), anchor, pos, size, std::move(text), font_size);
  t.shadow_color = rb::Color(0, 0, 0, 0.6f);
  return t;
}

}  // namespace content::menu
