#include "content/scenes/PausePanel.h"

#include <functional>
#include <memory>
#include <string>

#include "common/MatchInput.h"
#include "arena/LevelChanger.h"
#include "arena/light_setting.h"
#include "common/GameNames.h"
#include "content/icons/Icons.h"
#include "match/GameManager.h"
#include "match/PauseShortcuts.h"
#include "match/TallyLabel.h"
#include "match/pause_controller.h"
#include "menus/KeyHint.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"

namespace content::scenes {

namespace {

const rb::Color kHalf(0.07f, 0.08f, 0.12f, 0.95f);
const rb::Color kDim(0.0f, 0.0f, 0.02f, 0.45f);
constexpr int kPanelSortOrder = 5;      // over the match's interface, under the fade
constexpr float kHalfHeight = 260;      // canvas units of each half
constexpr float kSlideSeconds = 0.4f;   // the close waits 0.5 s before hiding the panel

// One half: "<name>_open" slides it in from its edge, "<name>_close" out
// again, on real time so it moves while the match is frozen. `edge` is +1
// for the top, -1 for the bottom. `hold`, when given, is told at the start
// of each slide whether the panel now holds the screen.
rb::Animator& add_half_animator(rb::GameObject& half, const std::string& name, float edge,
                                std::function<void(bool)> hold) {
  const rb::Vec3 in(0, 0, 0), out(0, edge * kHalfHeight, 0);
  auto open = std::make_shared<rb::AnimationClip>(name + "_open");
  open->position({{0.0f, out}, {kSlideSeconds, in}});
  auto close = std::make_shared<rb::AnimationClip>(name + "_close");
  close->position({{0.0f, in}, {kSlideSeconds, out}});
  if (hold) {
    open->add_event(0, [hold] { hold(true); });
    close->add_event(0, [hold] { hold(false); });
  }
  auto& anim = half.add_component<rb::Animator>();
  anim.update_mode = rb::AnimatorUpdateMode::UnscaledTime;
  anim.add_state(name + "_open", open);
  anim.add_state(name + "_close", close);
  anim.set_default_state(name + "_open");
  return anim;
}

rb::Button& panel_button(rb::Transform& parent, const char* name, float x, const char* label, rb::Color color) {
  auto& b = rb::ui::make_button(parent, name, {0.5f, 0.5f}, {x, 20}, {250, 88}, label, nullptr, color);
  icons::use_panel(*b.get_component<rb::Image>());
  return b;
}

// Leaves the match for `scene` with the fade; time runs again first, since
// the scene that comes next may have no pause panel to set it back.
void leave_for(const rb::Ref<pause_controller>& pause, const rb::Ref<Complete::GameManager>& gm,
               const std::string& scene) {
  if (pause && pause->open) pause->closed_panel();
  else rb::Time::set_time_scale(1);
  if (gm && gm->load) gm->load->FadeToLevel(scene);
  else rb::SceneManager::load_scene(scene);
}

constexpr float kLeftLineSeconds = 2.5f;  // the other player left: read before the menu comes

// The other side left an online match: this one says so over the match,
// its panel put away, and goes to the menu a moment later.
void show_left_line(pause_controller& pause, const rb::Ref<Complete::GameManager>& gm, int by) {
  if (pause.open) pause.closed_panel();
  if (gm && gm->winner_canvas) gm->winner_canvas->set_active(false);
  if (gm && gm->win_m_MessageText) {
    gm->win_m_MessageText->text = pause_controller::left_line(by);
    gm->win_m_MessageText->game_object().set_active(true);
  }
  pause.leave_later(kLeftLineSeconds);
}

}  // namespace

pause_controller& make_pause_panel(Complete::GameManager& gm, rb::Transform& hud) {
  // The buttons on the match's interface: pause in the middle of the top
  // edge, between the score counters, and the night switch beside it.
  auto& pause_bt = rb::ui::make_button(hud, "PauseButton", {0.5f, 1}, {0, -18}, {84, 84}, {},
                                       icons::get(icons::Icon::Pause));
  auto& night_bt = rb::ui::make_button(hud, "NightButton", {0.5f, 1}, {100, -18}, {84, 84});
  auto& night = night_bt.game_object().add_component<light_setting>();
  night.light_bt = &night_bt;
  night.light_open = icons::get(icons::Icon::NightOff);
  night.light_close = icons::get(icons::Icon::NightOn);
  gm.pause_button = &pause_bt.game_object();
  gm.light_bt = &night_bt.game_object();

  // The controller sits on the panel's canvas, which stays active when the
  // match hides its pause button, so the keys still pause on the winner
  // screen.
  auto& canvas = rb::ui::make_canvas("PauseCanvas", kPanelSortOrder);
  // Its three buttons keep the reference's room on a tall phone.
  canvas.get_component<rb::Canvas>()->scale_mode = rb::CanvasScaleMode::Expand;
  auto& pause = canvas.add_component<pause_controller>();
  auto& shortcuts = canvas.add_component<PauseShortcuts>();
  shortcuts.controller = &pause;
  pause.mngr = &gm;

  auto& panel = rb::ui::make_stretched(canvas.transform(), "MobilePausePanel");
  // The dimmed match behind the halves takes every press, so no joystick or
  // fire button under it answers while paused. As the halves slide out the
  // panel lets go at once: the match is running again under it.
  auto& dim = panel.add_component<rb::Image>();
  dim.color = kDim;
  auto& group = panel.add_component<rb::CanvasGroup>();
  pause.mobile_pause_panel = &panel;
  const rb::Ref<rb::Image> dim_ref(&dim);
  const rb::Ref<rb::CanvasGroup> group_ref(&group);
  auto hold = [dim_ref, group_ref](bool on) {
    if (group_ref) group_ref->blocks_raycasts = group_ref->interactable = on;
    if (dim_ref) dim_ref->color = on ? kDim : rb::Color::clear();
  };

  auto& top = rb::ui::make_image(panel.transform(), "PauseUp", {0.5f, 1}, {0, 0}, {4000, kHalfHeight}, nullptr, kHalf);
  auto& title = rb::ui::make_text(top.transform(), "Title", {0.5f, 0.5f}, {0, -20}, {900, 130}, "PAUSED", 84);
  title.font_style = rb::FontStyle::Bold;
  title.shadow_color = rb::Color(0, 0, 0, 0.7f);
  pause.title = &title;
  pause.mobile_up = &add_half_animator(top.game_object(), "pause_up", +1, hold);
  if (!gm.AI) {
    auto& tally = rb::ui::make_text(top.transform(), "Tally", {0.5f, 0.5f}, {0, -92}, {600, 46}, "", 30,
                                    rb::Color(1, 1, 1, 0.8f));
    tally.game_object().add_component<TallyLabel>().text = &tally;
  }

  auto& bottom =
      rb::ui::make_image(panel.transform(), "PauseDown", {0.5f, 0}, {0, 0}, {4000, kHalfHeight}, nullptr, kHalf);
  auto& resume = panel_button(bottom.transform(), "Resume", -290, "RESUME", rb::Color(0.35f, 0.80f, 0.45f));
  auto& restart = panel_button(bottom.transform(), "Restart", 0, "RESTART", rb::Color(0.95f, 0.62f, 0.18f));
  auto& menu = panel_button(bottom.transform(), "Menu", 290, "MENU", rb::Color(0.35f, 0.42f, 0.62f));
  auto& hint = rb::ui::make_text(bottom.transform(), "Hint", {0.5f, 0}, {0, 30}, {1000, 40},
                                 "ESC or P resumes   -   hold SPACE to play again", 24, rb::Color(1, 1, 1, 0.6f));
  shortcuts.hint = &hint;
  bottom.game_object().add_component<KeyHint>().line = &hint.game_object();
  shortcuts.hint_when_p_fires = "ESC resumes   -   hold SPACE to play again";
  pause.mobile_down = &add_half_animator(bottom.game_object(), "pause_down", -1, nullptr);

  auto& screen = panel.add_component<rb::UiScreen>();
  screen.screen_name = "pause";
  screen.appear_seconds = kSlideSeconds;
  screen.priority = 10;  // over the winner screen it may cover
  screen.back_button = &resume;
  screen.system_back_button = &menu;  // a second Back leaves the paused match
  screen.first_selected = &resume;
  screen.space_presses = false;  // held, Space plays the match again

  const rb::Ref<pause_controller> p(&pause);
  const rb::Ref<Complete::GameManager> g(&gm);
  // The pause goes through the match's input, like the pause keys.
  pause_bt.on_click.add_listener([p] {
    if (p && Complete::MatchInput::pause_pressed(true)) p->oc();
  });
  resume.on_click.add_listener([p] {
    if (p && Complete::MatchInput::pause_pressed(true)) p->oc();
  });
  // So do RESTART and MENU: an online duel restarts or ends on both sides.
  restart.on_click.add_listener([p] {
    if (p && Complete::MatchInput::restart_pressed(true)) p->restart_match();
  });
  menu.on_click.add_listener([p] {
    if (p && Complete::MatchInput::leave_pressed(true)) p->leave_match();
  });
  pause.restart_scene = [p, g] { leave_for(p, g, rb::SceneManager::active_scene_name()); };
  pause.leave_scene = [p, g](int by) {
    if (by && p) show_left_line(*p, g, by);
    else leave_for(p, g, scene_names::kMobilMenu);
  };
  return pause;
}

}  // namespace content::scenes
