// The two colour screens: arrows under each preview tank, a drag area over
// it, the play button and (two players) the same-colour warning.
#include <string>

#include "autopilot/ComputerSkill.h"
#include "common/GameNames.h"
#include "content/menu/MenuParts.h"
#include "menus/StoredSwitch.h"
#include "menus/FirstGameCard.h"
#include "menus/PreviewTank.h"
#include "menus/menu_anim_controller.h"
#include "menus/select_color.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"
#include "waves/best_write.h"

namespace content::menu {

namespace {

// Matched exactly against the names of the preview tank's children in drag_area; a renamed gun
// would silently drop out of its list.
constexpr const char* kGunNames[] = {"MuzzleNormal", "MuzzleBig", "MuzzleShrapnel", "MuzzleLaser", "MuzzleGuided"};

// Looks at direct children only, not deeper; the first match wins, and null means none has that
// name.
rb::GameObject* find_child(rb::Transform& root, const std::string& name) {
  for (rb::Transform* t : root.children())
    if (t->game_object().name() == name) return &t->game_object();
  return nullptr;
}

// An invisible area over a preview tank that turns it when dragged.
void drag_area(rb::Transform& screen, const char* name, rb::Vec2 centre, rb::GameObject& tank) {
  // Zero alpha hides the image, which stays in place as the surface to drag on.
  rb::Image& area = rb::ui::make_image(screen, name, {0.5f, 0.5f}, centre, {380, 300}, nullptr, rb::Color(1, 1, 1, 0));
  // The component sits on the area, not on the tank, so the tank has to be handed over as its
  // model.
  auto& turn = area.game_object().add_component<PreviewTank>();
  turn.model = &tank.transform();
  // A gun this tank lacks is skipped, so the list holds no empty entries.
  for (const char* gun : kGunNames)
    if (rb::GameObject* g = find_child(tank.transform(), gun)) turn.guns.push_back(rb::Ref<rb::GameObject>(g));
}

// Left and right arrows stepping one player's colour.
void arrows(MenuParts& m, rb::Transform& screen, const char* player, float x, float y, void (select_color::*left)(),
            void (select_color::*right)()) {
  // Both listeners copy this reference and test it at the click, so a press does nothing once the
  // component is gone.
  const rb::Ref<select_color> colors(m.colors);
  rb::Button& l = icon_button(m.kit, screen, std::string(player) + " Left", {0.5f, 0.5f}, {x - 120, y},
                              icons::Icon::ArrowLeft, 84);
  rb::Button& r = icon_button(m.kit, screen, std::string(player) + " Right", {0.5f, 0.5f}, {x + 120, y},
                              icons::Icon::ArrowRight, 84);
  l.on_click.add_listener([colors, left] {
    if (colors) (colors.get()->*left)();
  });
  r.on_click.add_listener([colors, right] {
    if (colors) (colors.get()->*right)();
  });
}

// In the top right corner: who drives player 2, and (the computer) how well.
void computer_switches(MenuParts& m, rb::Transform& screen, rb::Text& p2_label) {
  rb::Button& who = menu_button(m.kit, screen, "Player 2 Computer", {1, 1}, {-40, -40}, {340, 58}, "P2: HUMAN");
  auto& who_switch = who.game_object().add_component<StoredSwitch>();
  who_switch.key = store_keys::kP2Computer;
  who_switch.button = &who;
  who_switch.label = who.game_object().get_component_in_children<rb::Text>(true);
  who_switch.caption = [](int v) { return std::string(v ? "P2: COMPUTER" : "P2: HUMAN"); };

  // Stacked under the first switch: that one starts 40 down and is 58 high, so it ends at 98, and
  // this one at 106 leaves a gap of 8.
  rb::Button& skill = menu_button(m.kit, screen, "Computer Skill", {1, 1}, {-40, -106}, {340, 58}, "SKILL 2");
  auto& skill_switch = skill.game_object().add_component<StoredSwitch>();
  skill_switch.key = store_keys::kComputerSkill;
  skill_switch.lo = computer_skill::kMin;
  skill_switch.hi = computer_skill::kMax;
  skill_switch.fallback = computer_skill::kDefault;
  skill_switch.button = &skill;
  skill_switch.label = skill.game_object().get_component_in_children<rb::Text>(true);
  skill_switch.caption = [](int v) {
    // The stored value is the index, with an empty slot for 0: a value of 2 reads "SKILL 2: FAIR".
    // Nothing checks the range, so raising computer_skill::kMax needs a name added here.
    static const char* const kNames[] = {"", "SKILL 1: EASY", "SKILL 2: FAIR", "SKILL 3: HARD"};
    return std::string(kNames[v]);
  };

  // The right-hand label says who plays there; the skill, which only
  // matters with the computer playing, fades with a human there.
  who_switch.on_value.add_listener([skill_label = rb::Ref<rb::Text>(skill_switch.label.get()),
                                    label = rb::Ref<rb::Text>(&p2_label)](int computer) {
    // Changes the alpha alone, so the label keeps its colour.
    if (skill_label) skill_label->color.a = computer ? 1.0f : 0.5f;
    if (label) label->text = computer ? "COMPUTER" : "PLAYER 2";
  });
}

}  // namespace

// The two preview tanks and m.colors must be set before this call, since they are dereferenced
// here untested.
rb::GameObject& make_two_player_colours(MenuParts& m) {
  rb::GameObject& screen = sub_screen(m, menu_anim_controller::kTwoPlayerScreen, "2 PLAYERS");
  rb::Transform& t = screen.transform();
  // Leaves room for the warning: the inner arrows are centred at 290 - 120 = 170 and 84 wide, so
  // they begin 128 from the middle, while the 250-wide warning reaches 125. The 380-wide drag
  // areas stop 100 short of the middle. Check these together when moving the tanks.
  constexpr float kTankX = 290;
  label(t, "Player 1", {0.5f, 0.5f}, {-kTankX, 175}, {400, 50}, "PLAYER 1", 32);
  rb::Text& p2_label = label(t, "Player 2", {0.5f, 0.5f}, {kTankX, 175}, {400, 50}, "PLAYER 2", 32);
  // Player 1 on this page is p2_tank, the left one of the pair; p1_tank belongs to the one-player
  // page.
  drag_area(t, "Turn Player 1", {-kTankX, 10}, *m.p2_tank);
  drag_area(t, "Turn Player 2", {kTankX, 10}, *m.p2_tank2);
  arrows(m, t, "P1", -kTankX, -170, &select_color::p1_left, &select_color::p1_right);
  arrows(m, t, "P2", kTankX, -170, &select_color::p2_left, &select_color::p2_right);

  // Between the two pairs of arrows, large, with a shadow that lifts it
  // off any arena behind.
  rb::Text& warning = label(t, "Same Colour", {0.5f, 0.5f}, {0, -170}, {250, 130}, "Pick two different colours!", 32);
  warning.shadow_color = rb::Color(0, 0, 0, 0.85f);
  warning.color = rb::Color(1, 0.82f, 0.3f, 1);
  warning.font_style = rb::FontStyle::Bold;
  // This page just builds and styles the text; select_color receives it here to work with.
  m.colors->some_color = &warning;

  computer_switches(m, t, p2_label);

  rb::Button& play = menu_button(m.kit, t, "Play", {0.5f, 0}, {0, 40}, {340, 90}, "PLAY", kAccent);
  // Equal counts, say 2 and 2, skip the card and go straight to save_color, as does a missing
  // card. Different counts hand the save to the card as its follow-up.
  play.on_click.add_listener([colors = rb::Ref<select_color>(m.colors), card = rb::Ref<FirstGameCard>(m.card)] {
    if (!colors) return;
    // Two players on one colour are asked to pick again before any card.
    if (card && colors->p1_count != colors->p2_count)
      card->show_then(false, [colors] {
        // Tested again because the card decides when this runs, and the component may be gone by
        // then.
        if (colors) colors->save_color(false);
      });
    else
      colors->save_color(false);
  });
  screen.get_component<rb::UiScreen>()->first_selected = &play;

  // A friend on another device: this page's players become one a device.
  rb::GameObject& online = make_online_pages(m, screen);
  rb::Button& online_bt = menu_button(m.kit, t, "Online", {1, 0}, {-40, 40}, {300, 90}, "ONLINE");
  // Despite its name, menu_close takes the page to open, as on the main panel; a page's Back
  // button passes itself to menu_open.
  online_bt.on_click.add_listener([flow = rb::Ref<menu_anim_controller>(m.flow), page = rb::Ref<rb::GameObject>(&online)] {
    if (flow && page) flow->menu_close(page.get());
  });
  return screen;
}

rb::GameObject& make_one_player_colours(MenuParts& m, best_write& scores) {
  rb::GameObject& screen = sub_screen(m, menu_anim_controller::kOnePlayerScreen, "1 PLAYER");
  rb::Transform& t = screen.transform();
  // The best scores again, where a player about to try to beat them looks.
  label(t, "Best", {1, 1}, {-40, -40}, {300, 40}, "BEST", 26).alignment = rb::TextAnchor::MiddleRight;
  // The last member is a reference, so filling a row writes straight into the score component's
  // own fields, even through a const row.
  const struct {
    const char* name;
    const char* caption;
    float y;
    rb::Ref<rb::Text>& text;
  } rows[] = {{"Normal Best", "NORMAL", -80, scores.normal1}, {"Hard Best", "HARD", -118, scores.hard1}};
  for (const auto& r : rows) {
    // The caption's right edge, 110 from the screen's side, meets the value's left edge: 40 + 70 =
    // 110.
    label(t, std::string(r.name) + " Label", {1, 1}, {-110, r.y}, {200, 36}, r.caption, 24).alignment =
        rb::TextAnchor::MiddleRight;
    rb::Text& value = label(t, r.name, {1, 1}, {-40, r.y}, {70, 36}, "0", 26);
    value.alignment = rb::TextAnchor::MiddleRight;
    value.color = kAccent;
    r.text = &value;
  }
  label(t, "Player", {0.5f, 0.5f}, {0, 175}, {500, 50}, "YOUR COLOUR", 32);
  drag_area(t, "Turn Tank", {0, 10}, *m.p1_tank);
  // The single player steps the same player 1 colour as the two-player page does.
  arrows(m, t, "P1", 0, -170, &select_color::p1_left, &select_color::p1_right);
  rb::Button& play = menu_button(m.kit, t, "Play", {0.5f, 0}, {0, 40}, {340, 90}, "PLAY", kAccent);
  play.on_click.add_listener([colors = rb::Ref<select_color>(m.colors), flow = rb::Ref<menu_anim_controller>(m.flow),
                               card = rb::Ref<FirstGameCard>(m.card)] {
    // Shared by both branches below, and copied into the card when there is one, hence the
    // captures by value. The colour is saved before the flow starts play.
    auto go = [colors, flow] {
      if (colors) colors->save_color(true);
      if (flow) flow->play_bt();
    };
    // There is no second colour to compare here, so the card's presence alone decides the path.
    if (card) card->show_then(true, go);
    else go();
  });
  screen.get_component<rb::UiScreen>()->first_selected = &play;
  return screen;
}

}  // namespace content::menu
