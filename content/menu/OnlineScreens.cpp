// The online pages, reached from 2 PLAYERS: ONLINE (this device's colour,
// the server, HOST and JOIN), HOST (the room's code while it waits) and JOIN
// (the code by keys, gamepad or the on-screen keypad).
#include <string>

#include "content/menu/MenuParts.h"
#include "menus/OnlineHostPanel.h"
#include "menus/OnlineJoinPanel.h"
#include "menus/OnlinePanel.h"
#include "menus/OnlineRoomAtStart.h"
#include "menus/PreviewTank.h"
#include "menus/TypedRoomCode.h"
#include "menus/menu_anim_controller.h"
#include "menus/select_color.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"

namespace content::menu {

namespace {

// Builds three linked pages and wires their widgets to the panel components that do the work.
// make_online_pages makes the first page, then the host and join pages, which each keep a pointer
// to its OnlinePanel, and stores both pages back in that panel so that the links run both ways.
// Clicks are forwarded to the panels through rb::Ref handles that are tested first, and the panels
// hold pointers to the texts they write.
constexpr rb::Color kNews{1, 0.82f, 0.3f, 1};

// Back on these pages goes to `to` (through `act` first).
template <class F>
void back_to(rb::GameObject& page, F act) {
  // The page must already have a UiScreen with a back button, as neither pointer is tested here.
  rb::Button* back = page.get_component<rb::UiScreen>()->back_button.get();
  back->on_click.remove_all_listeners();
  // The action is kept by the button and runs long after this call, so it must capture handles or
  // values, not references to locals.
  back->on_click.add_listener(std::move(act));
}

rb::Text& news_line(rb::Transform& t, const char* name, rb::Vec2 anchor, rb::Vec2 pos, float width) {
  rb::Text& line = label(t, name, anchor, pos, {width, 44}, "", 26);
  line.color = kNews;
  line.shadow_color = rb::Color(0, 0, 0, 0.85f);
  line.font_style = rb::FontStyle::Bold;
  return line;
}

// The panel's host_page and join_page are still unset on return; make_online_pages fills them once
// those pages exist.
rb::GameObject& online_page(MenuParts& m, rb::GameObject& two_players) {
  rb::GameObject& page = sub_screen(m, menu_anim_controller::kOnlineScreen, "ONLINE");
  rb::Transform& t = page.transform();
  auto& panel = page.add_component<OnlinePanel>();
  panel.colours = m.colors;
  panel.flow = m.flow;

  // The tank this device plays, turned by dragging and stepped by the arrows.
  label(t, "Player", {0.5f, 0.5f}, {0, 175}, {500, 50}, "YOUR COLOUR", 32);
  // No sprite and zero alpha: the image is never seen and only marks the area where a drag turns
  // the tank.
  rb::Image& area = rb::ui::make_image(t, "Turn Tank", {0.5f, 0.5f}, {0, 10}, {380, 300}, nullptr, rb::Color(1, 1, 1, 0));
  area.game_object().add_component<PreviewTank>().model = &m.p1_tank->transform();
  // The arrows get a handle of their own because their listeners outlive this call, and m is only
  // a reference passed in for the build.
  const rb::Ref<select_color> colours(m.colors);
  icon_button(m.kit, t, "P1 Left", {0.5f, 0.5f}, {-120, -170}, icons::Icon::ArrowLeft, 84)
      .on_click.add_listener([colours] {
        if (colours) colours->p1_left();
      });
  icon_button(m.kit, t, "P1 Right", {0.5f, 0.5f}, {120, -170}, icons::Icon::ArrowRight, 84)
      .on_click.add_listener([colours] {
        if (colours) colours->p1_right();
      });
  panel.message = &news_line(t, "Online Message", {0.5f, 0.5f}, {0, 122}, 1180);
  // Hidden as an object, not merely empty like the status lines of the other two pages: setting
  // its text is not enough, it must also be made active.
  panel.message->game_object().set_active(false);

  label(t, "Server Label", {1, 1}, {-390, -40}, {140, 58}, "SERVER", 24).alignment = rb::TextAnchor::MiddleRight;
  rb::InputField& server = rb::ui::make_input_field(t, "Server", {1, 1}, {-40, -40}, {340, 58}, "", 22);
  server.character_limit = 120;
  panel.server = &server;

  const rb::Ref<OnlinePanel> ref(&panel);
  rb::Button& host = menu_button(m.kit, t, "Host", {0.5f, 0}, {-190, 40}, {340, 90}, "HOST", kAccent);
  host.on_click.add_listener([ref] {
    if (ref) ref->host();
  });
  rb::Button& join = menu_button(m.kit, t, "Join", {0.5f, 0}, {190, 40}, {340, 90}, "JOIN", kAccent);
  join.on_click.add_listener([ref] {
    if (ref) ref->join();
  });
  page.get_component<rb::UiScreen>()->first_selected = &host;
  back_to(page, [flow = rb::Ref<menu_anim_controller>(m.flow), to = rb::Ref<rb::GameObject>(&two_players)] {
    if (flow && to) flow->menu_close(to.get());
  });
  return page;
}

rb::GameObject& host_page(MenuParts& m, OnlinePanel& online) {
  rb::GameObject& page = sub_screen(m, "Online Host", "HOST");
  rb::Transform& t = page.transform();
  auto& panel = page.add_component<OnlineHostPanel>();
  panel.online = &online;
  panel.flow = m.flow;
  label(t, "Room Code Label", {0.5f, 0.5f}, {0, 185}, {600, 50}, "ROOM CODE", 32);
  // The dashes are what the page shows before a code is written through code_text.
  rb::Text& code = label(t, "Room Code", {0.5f, 0.5f}, {0, 85}, {1100, 160}, "----", 132);
  code.font_style = rb::FontStyle::Bold;
  code.color = kAccent;
  panel.code_text = &code;
  panel.status = &news_line(t, "Host Status", {0.5f, 0.5f}, {0, -20}, 1100);
  rb::Text& link = label(t, "Room Link", {0.5f, 0.5f}, {0, -80}, {1180, 40}, "", 24);
  link.color = rb::Color(1, 1, 1, 0.85f);
  panel.link = &link;

  const rb::Ref<OnlineHostPanel> ref(&panel);
  rb::Button& copy = menu_button(m.kit, t, "Copy Link", {0.5f, 0.5f}, {0, -160}, {300, 70}, "COPY LINK");
  copy.on_click.add_listener([ref] {
    if (ref) ref->copy();
  });
  // The panel gets this button and the retry button as well as their clicks, so that it can change
  // the buttons themselves.
  panel.copy_button = &copy;
  rb::Button& retry = menu_button(m.kit, t, "Try Again", {0.5f, 0}, {0, 40}, {340, 90}, "TRY AGAIN", kAccent);
  retry.on_click.add_listener([ref] {
    if (ref) ref->retry();
  });
  panel.retry_button = &retry;
  // Back goes through the panel instead of straight to another page, so the panel can act before
  // the page is left. The join page does the same.
  back_to(page, [ref] {
    if (ref) ref->back();
  });
  return page;
}

// Four rows of eight, the code's own characters in its order, and a key to
// take the last one back: the letter picker of a gamepad and the keypad of
// a touch screen.
void keypad(MenuParts& m, rb::Transform& t, OnlineJoinPanel& panel) {
  constexpr float kW = 84, kH = 64, kGap = 10;
  const std::string_view chars = TypedRoomCode::alphabet();
  const rb::Ref<OnlineJoinPanel> ref(&panel);
  // The offsets 3.5 and 1.5 below centre a grid of exactly eight columns and four rows. A longer
  // alphabet would not recentre it: a fifth row would land at y -255, under the others.
  for (size_t i = 0; i < chars.size(); ++i) {
    // The remainder gives the column and the whole division the row, with a pitch of 94 by 74.
    // Character 13 is in column 5 of row 1, so x is 1.5 * 94 = 141 and y is -70 + 0.5 * 74 = -33.
    const float x = (static_cast<float>(i % 8) - 3.5f) * (kW + kGap);
    const float y = -70 + (1.5f - static_cast<float>(i / 8)) * (kH + kGap);
    // Copied so that each listener keeps its own character after the loop has moved on.
    const char c = chars[i];
    rb::Button& key = menu_button(m.kit, t, std::string("Key ") + c, {0.5f, 0.5f}, {x, y}, {kW, kH}, std::string(1, c));
    key.on_click.add_listener([ref, c] {
      if (ref) ref->press(c);
    });
  }
  // This comes to 436. The delete key is 120 wide, so it starts at 376, just past the last column,
  // which ends at 329 + 42 = 371. Its y is that of the top row.
  const float right = 4 * (kW + kGap) + 60;
  rb::Button& del = menu_button(m.kit, t, "Key Delete", {0.5f, 0.5f}, {right, -70 + 1.5f * (kH + kGap)}, {120, kH}, "DEL");
  del.on_click.add_listener([ref] {
    if (ref) ref->erase();
  });
}

rb::GameObject& join_page(MenuParts& m, OnlinePanel& online) {
  rb::GameObject& page = sub_screen(m, "Online Join", "JOIN");
  rb::Transform& t = page.transform();
  auto* screen = page.get_component<rb::UiScreen>();
  screen->space_presses = false;  // a space typed into the code presses nothing
  auto& panel = page.add_component<OnlineJoinPanel>();
  panel.online = &online;
  panel.flow = m.flow;
  rb::Text& code = label(t, "Typed Code", {0.5f, 1}, {0, -140}, {1000, 100}, "", 72);
  code.font_style = rb::FontStyle::Bold;
  code.color = kAccent;
  panel.code_text = &code;
  panel.status = &news_line(t, "Join Status", {0.5f, 1}, {0, -242}, 1180);
  keypad(m, t, panel);
  const rb::Ref<OnlineJoinPanel> ref(&panel);
  rb::Button& join = menu_button(m.kit, t, "Join Room", {0.5f, 0}, {0, 40}, {340, 90}, "JOIN", kAccent);
  join.on_click.add_listener([ref] {
    if (ref) ref->join();
  });
  panel.join_button = &join;
  screen->first_selected = &join;
  back_to(page, [ref] {
    if (ref) ref->back();
  });
  return page;
}

}  // namespace

rb::GameObject& make_online_pages(MenuParts& m, rb::GameObject& two_players) {
  rb::GameObject& online = online_page(m, two_players);
  auto* panel = online.get_component<OnlinePanel>();
  // Both pages store the address of this panel, so the first page has to be built before them.
  panel->host_page = &host_page(m, *panel);
  panel->join_page = &join_page(m, *panel);
  // It sits on the flow's object, not on one of these pages, where it would not start until that
  // page was first opened. m.flow is used here without a test, so it must be set before this call.
  auto& at_start = m.flow->game_object().add_component<OnlineRoomAtStart>();
  at_start.flow = m.flow;
  at_start.host_page = panel->host_page;
  // This takes the join panel itself, not its page, and relies on join_page having added one.
  at_start.join = panel->join_page->get_component<OnlineJoinPanel>();
  return online;
}

}  // namespace content::menu
