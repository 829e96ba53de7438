// The best-scores page: the stored single-player bests by difficulty, and
// the difficulty panel behind its own button.
#include "content/menu/MenuParts.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"
#include "waves/best_write.h"
#include "waves/select_AI_difficulty.h"

namespace content::menu {

namespace {

// Builds one row, a right-aligned caption and a left-aligned number, and returns only the number's
// text so that the caller can bind it. With both boxes centred on their positions, the caption
// ends at x = -130 + 180 = 50 and the number starts at 190 - 100 = 90, which leaves a gap of 40
// units.
rb::Text& score_row(rb::Transform& t, const char* name, const char* caption, float y) {
  label(t, std::string(name) + " Label", {0.5f, 0.5f}, {-130, y}, {360, 70}, caption, 40).alignment =
      rb::TextAnchor::MiddleRight;
  rb::Text& value = label(t, name, {0.5f, 0.5f}, {190, y}, {200, 70}, "0", 52);
  value.font_style = rb::FontStyle::Bold;
  value.color = kAccent;
  value.alignment = rb::TextAnchor::MiddleLeft;
  return value;
}

}  // namespace

rb::GameObject& make_best_scores(MenuParts& m, best_write& scores) {
  rb::GameObject& screen = sub_screen(m, "Best Scores", "BEST SCORES");
  rb::Transform& t = screen.transform();
  label(t, "Caption", {0.5f, 0.5f}, {0, 190}, {900, 44}, "Most tanks destroyed in one game of 1 PLAYER", 26)
      .color = rb::Color(1, 1, 1, 0.8f);
  scores.normal = &score_row(t, "Normal Best", "NORMAL", 110);
  scores.hard = &score_row(t, "Hard Best", "HARD", 30);

  auto& difficulty = screen.add_component<select_AI_difficulty>();
  rb::Button& open = menu_button(m.kit, t, "Difficulty", {0.5f, 0.5f}, {0, -70}, {320, 72}, "DIFFICULTY");
  open.on_click.add_listener([d = rb::Ref<select_AI_difficulty>(&difficulty)] {
    if (d) d->oc();
  });
  screen.get_component<rb::UiScreen>()->first_selected = &open;
  rb::GameObject& panel = rb::ui::make_rect(t, "Difficulty Panel", {0.5f, 0.5f}, {0, -200}, {760, 150});
  difficulty.select_panel = &panel;
  const struct {
    const char* name;
    const char* text;
    float x;
    bool hard;
  } choices[] = {{"Normal", "NORMAL", -170, false}, {"Hard", "HARD", 170, true}};
  for (const auto& c : choices) {
    rb::Button& b = menu_button(m.kit, panel.transform(), c.name, {0.5f, 1}, {c.x, 0}, {300, 72}, c.text,
                                c.hard ? kAccent : kQuiet);
    b.on_click.add_listener([d = rb::Ref<select_AI_difficulty>(&difficulty), hard = c.hard] {
      if (d) d->select_dif(hard);
    });
  }
  // Open, the panel is a screen of its own: the keys move among its two
  // choices, Escape closes it through the button that opened it, and a
  // scripted run learns where the choices are.
  auto& choices_screen = panel.add_component<rb::UiScreen>();
  choices_screen.screen_name = "Difficulty";
  choices_screen.back_button = &open;
  label(panel.transform(), "Note", {0.5f, 0}, {0, 10}, {760, 40}, "Waves are always fought on HARD.", 24).color =
      rb::Color(1, 1, 1, 0.75f);
  return screen;
}

}  // namespace content::menu
