#include "content/scenes/WaveHud.h"

#include "content/icons/Icons.h"
#include "content/scenes/TopBarFit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "waves/round_controller.h"

namespace content::scenes {

namespace {

// Light cards with dark words: the wave number's blue and the kills' red
// (colours the counters carry in their texts) both read on them.
const rb::Color kPanel(0.93f, 0.94f, 0.97f, 0.9f);
const rb::Color kWords(0.1f, 0.11f, 0.15f, 1);
const rb::Color kRecord(1, 0.85f, 0.3f);

rb::Text& panel_line(rb::Transform& panel, const char* name, float y, int size) {
  auto& t = rb::ui::make_text(panel, name, {0, 1}, {22, y}, {300, 46}, "", size, kWords);
  t.alignment = rb::TextAnchor::MiddleLeft;
  t.font_style = rb::FontStyle::Bold;
  return t;
}

}  // namespace

void make_wave_hud(round_controller& rc, rb::Transform& canvas, rb::Transform& winner_top,
                   rb::GameObject* top_middle) {
  // Kills and wave in the top-right corner, the best score in the top-left.
  auto& panel = rb::ui::make_image(canvas, "RightPanel", {1, 1}, {-24, -24}, {300, 110}, nullptr, kPanel);
  icons::use_panel(panel);
  rc.kills_count = &panel_line(panel.transform(), "KillsText", -8, 34);
  rc.wave_text = &panel_line(panel.transform(), "WaveText", -56, 34);
  rc.right_panel = &panel.game_object();

  auto& best = rb::ui::make_image(canvas, "BestScore", {0, 1}, {24, -24}, {240, 62}, nullptr, kPanel);
  icons::use_panel(best);
  rc.best_score = &panel_line(best.transform(), "BestScoreText", -8, 30);
  rc.best_score_object = &best.game_object();
  if (top_middle) {
    auto& fit = canvas.game_object().add_component<TopBarFit>();
    fit.middle = top_middle->get_component<rb::RectTransform>();
    fit.cards = {panel.rect_transform(), best.rect_transform()};
  }

  auto& record = rb::ui::make_text(winner_top, "NewRecord", {0.5f, 0}, {0, 18}, {700, 60}, "NEW RECORD!", 44, kRecord);
  record.font_style = rb::FontStyle::Bold;
  record.shadow_color = rb::Color(0, 0, 0, 0.7f);
  rc.new_record = &record;
}

}  // namespace content::scenes
