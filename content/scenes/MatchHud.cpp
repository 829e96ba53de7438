#include "content/scenes/MatchHud.h"

#include <memory>

#include "content/icons/Icons.h"
#include "content/scenes/BannerCaption.h"
#include "content/sounds/Sounds.h"
#include "arena/LevelChanger.h"
#include "common/GameNames.h"
#include "common/MatchInput.h"
#include "content/Content.h"
#include "match/GameManager.h"
#include "match/Replays.h"
#include "match/TallyLabel.h"
#include "match/WinnerReopen.h"
#include "menus/KeyHint.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"
#include "powerups/flash_effect.h"

namespace content::scenes {

namespace {

const rb::Color kBand(0.05f, 0.06f, 0.09f, 0.72f);
const rb::Color kDrawBand(0.30f, 0.30f, 0.34f, 0.78f);
const rb::Color kWinnerPanel(0.07f, 0.08f, 0.12f, 0.94f);
constexpr float kHalfHeight = 230;   // canvas units of each winner-screen half
constexpr float kSlideSeconds = 0.45f;

// Where the winner screen's model sits in front of the camera, and where it
// waits (behind the camera, so no projection shows it) until the screen opens.
const rb::Vec3 kModelShown(0, -0.1f, 10);
const rb::Vec3 kModelParked(0, 0, -30);
constexpr float kModelTilt = -65;      // leans the model's top towards the camera
constexpr float kModelTurnSeconds = 6;

rb::Quat model_rotation(float yaw) { return rb::euler(kModelTilt, 0, 0) * rb::euler(0, yaw, 0); }

// A plain tank built from boxes and a cylinder; every part is tinted, so the
// whole model shows the winner's colour. It belongs to the screen, not the
// arena: riding high above the ground on the camera, a sun shadow of it
// would fall on the arena far from anything there.
rb::GameObject& make_winner_model(rb::Transform& camera) {
  auto& model = rb::GameObject::create("WinnerTank", &camera);
  model.transform().set_local_position(kModelParked);
  model.transform().set_local_rotation(model_rotation(200));
  model.transform().set_local_scale(rb::Vec3(1.1f));
  auto part = [&](const char* name, std::shared_ptr<rb::Mesh> mesh, rb::Vec3 at) {
    auto& o = rb::GameObject::create(name, &model.transform());
    o.transform().set_local_position(at);
    auto& r = o.add_component<rb::MeshRenderer>(std::move(mesh));
    r.cast_shadows = false;
    r.receive_shadows = false;
  };
  part("Hull", rb::Mesh::bevelled_box(rb::Vec3(1.5f, 0.55f, 2.1f), 0.12f), rb::Vec3(0, 0.45f, 0));
  part("TrackLeft", rb::Mesh::bevelled_box(rb::Vec3(0.42f, 0.5f, 2.4f), 0.15f), rb::Vec3(-0.92f, 0.25f, 0));
  part("TrackRight", rb::Mesh::bevelled_box(rb::Vec3(0.42f, 0.5f, 2.4f), 0.15f), rb::Vec3(0.92f, 0.25f, 0));
  part("Turret", rb::Mesh::cylinder(0.55f, 0.45f, 20), rb::Vec3(0, 0.95f, -0.1f));
  part("Barrel", rb::Mesh::bevelled_box(rb::Vec3(0.2f, 0.2f, 1.4f), 0.05f), rb::Vec3(0, 0.98f, 0.9f));
  return model;
}

// One half of the winner screen: slides in from its edge when its animator
// is enabled, out again on "<name>_close". `edge` is +1 for the top, -1 for
// the bottom.
rb::Animator& add_half_animator(rb::GameObject& half, const std::string& name, float edge,
                                rb::Ref<rb::GameObject> model) {
  const rb::Vec3 in(0, 0, 0), out(0, edge * kHalfHeight, 0);
  auto open = std::make_shared<rb::AnimationClip>(name + "_open");
  open->position({{0.0f, out}, {kSlideSeconds, in}});
  auto close = std::make_shared<rb::AnimationClip>(name + "_close");
  close->position({{0.0f, in}, {kSlideSeconds, out}});
  auto& anim = half.add_component<rb::Animator>();
  if (edge > 0) {
    // The top half also shows the model between the halves and turns it.
    open->add_event(0, [model] {
      if (model) model->transform().set_local_position(kModelShown);
    });
    auto idle = std::make_shared<rb::AnimationClip>(name + "_idle");
    idle->loop = true;
    idle->custom(
        [model](rb::Vec4 v) {
          if (model) model->transform().set_local_rotation(model_rotation(v.x));
        },
        {{0.0f, rb::Vec4(200)}, {kModelTurnSeconds, rb::Vec4(200 + 360)}});
    anim.add_state(name + "_idle", idle);
    anim.add_state(name + "_open", open).next = name + "_idle";
    close->add_event(kSlideSeconds, [model] {
      if (model) model->transform().set_local_position(kModelParked);
    });
  } else {
    anim.add_state(name + "_open", open);
  }
  anim.add_state(name + "_close", close);
  anim.set_default_state(name + "_open");
  return anim;
}

void make_winner_screen(Complete::GameManager& gm, rb::Transform& canvas, rb::GameObject& model) {
  auto& screen = rb::ui::make_stretched(canvas, "WinnerCanvas");
  auto& music = screen.add_component<rb::AudioSource>();
  music.set_clip(sounds::get(sounds::kMusicWinner));
  music.set_bus(rb::AudioBus::Music);
  music.set_loop(true);
  music.set_play_on_awake(false);

  auto& top = rb::ui::make_image(screen.transform(), "WinnerUp", {0.5f, 1}, {0, 0}, {4000, kHalfHeight},
                                 nullptr, kWinnerPanel);
  auto& text = rb::ui::make_text(top.transform(), "WinnerText", {0.5f, 0.5f}, {0, -10}, {900, 120}, "", 72);
  text.font_style = rb::FontStyle::Bold;
  text.shadow_color = rb::Color(0, 0, 0, 0.7f);
  gm.winner_up = &add_half_animator(top.game_object(), "winner_up", +1, &model);
  // The duel's running tally under the winner's name.
  if (!gm.AI) {
    auto& tally = rb::ui::make_text(top.transform(), "Tally", {0.5f, 0.5f}, {0, -82}, {600, 50}, "", 34,
                                    rb::Color(1, 1, 1, 0.85f));
    tally.game_object().add_component<TallyLabel>().text = &tally;
  }

  auto& bottom = rb::ui::make_image(screen.transform(), "WinnerDown", {0.5f, 0}, {0, 0}, {4000, kHalfHeight},
                                    nullptr, kWinnerPanel);
  auto& restart = rb::ui::make_button(bottom.transform(), "Restart", {0.5f, 0.5f}, {-236, 10}, {200, 84},
                                      "RESTART", nullptr, rb::Color(0.95f, 0.62f, 0.18f));
  auto& close = rb::ui::make_button(bottom.transform(), "Close", {0.5f, 0.5f}, {236, 10}, {200, 84}, "CLOSE",
                                    nullptr, rb::Color(0.35f, 0.42f, 0.62f));
  // The match just played, again, from its first tick.
  auto& replay = rb::ui::make_button(bottom.transform(), "WatchReplay", {0.5f, 0.5f}, {0, 10}, {256, 84},
                                     "WATCH REPLAY", nullptr, rb::Color(0.30f, 0.62f, 0.50f));
  auto& hint = rb::ui::make_text(bottom.transform(), "Hint", {0.5f, 0}, {0, 24}, {900, 40},
                                 "hold SPACE to play again", 24, rb::Color(1, 1, 1, 0.6f));
  // It pulses slowly towards gold, so the eye finds it.
  hint.game_object().add_component<flash_effect>().flash_color = rb::Color(1, 0.85f, 0.3f, 1);
  bottom.game_object().add_component<KeyHint>().line = &hint.game_object();
  for (rb::Button* b : {&restart, &close, &replay}) content::icons::use_panel(*b->get_component<rb::Image>());
  gm.winner_down = &add_half_animator(bottom.game_object(), "winner_down", -1, &model);

  // Once closed, a bar at the bottom edge leads back to the screen or on
  // to the menu: the pause button stays hidden here.
  auto& bar = rb::ui::make_rect(screen.transform(), "WinnerClosed", {0.5f, 0}, {0, 24}, {600, 84});
  auto& back = rb::ui::make_button(bar.transform(), "Results", {0.5f, 0.5f}, {-140, 0}, {240, 84}, "RESULTS",
                                   nullptr, rb::Color(0.95f, 0.62f, 0.18f));
  auto& menu = rb::ui::make_button(bar.transform(), "Menu", {0.5f, 0.5f}, {140, 0}, {240, 84}, "MENU", nullptr,
                                   rb::Color(0.35f, 0.42f, 0.62f));
  for (rb::Button* b : {&back, &menu}) content::icons::use_panel(*b->get_component<rb::Image>());

  // Keys and pads reach its buttons. It has no back button: Escape pauses
  // instead, and the pause panel's MENU leaves the match.
  auto& keys = screen.add_component<rb::UiScreen>();
  keys.screen_name = WinnerReopen::kOpenName;
  keys.appear_seconds = kSlideSeconds;
  keys.first_selected = &restart;

  auto& reopen = screen.add_component<WinnerReopen>();
  reopen.mngr = &gm;
  reopen.up = &top.game_object();
  reopen.down = &bottom.game_object();
  reopen.reopen = &bar;
  reopen.screen = &keys;
  reopen.slide_seconds = kSlideSeconds;

  const rb::Ref<Complete::GameManager> ref(&gm);
  const rb::Ref<WinnerReopen> toggle(&reopen);
  restart.on_click.add_listener([ref] {
    if (ref) ref->restart_bt();
  });
  // A playback here would leave the other side of an online duel behind;
  // the match is kept among the replays all the same.
  if (content::online_match()) replay.game_object().set_active(false);
  replay.on_click.add_listener([] {
    const Complete::Replay* last = Complete::Replays::last();
    if (!last) return;
    Complete::Replay copy = *last;
    const std::string scene = copy.scene;
    Complete::Replays::play(std::move(copy));
    rb::SceneManager::load_scene(scene);
  });
  close.on_click.add_listener([toggle] {
    if (toggle) toggle->close();
  });
  back.on_click.add_listener([toggle] {
    if (toggle) toggle->open();
  });
  // Through the match's input, as the pause panel's MENU: an online duel
  // ends on both sides.
  menu.on_click.add_listener([ref] {
    if (!Complete::MatchInput::leave_pressed(true)) return;
    if (ref && ref->load) ref->load->FadeToLevel(scene_names::kMobilMenu);
    else rb::SceneManager::load_scene(scene_names::kMobilMenu);
  });

  gm.winner_canvas = &screen;
  gm.mobile_winner_canvas_text = &text;
  gm.mobile_win_player_color = &model;
}

// A world-space label that the match places over the winner's tank; it
// faces the camera like the screen does.
rb::GameObject& make_victory_label(rb::Transform& camera) {
  auto& label = rb::ui::make_canvas("VictoryLabel", 0, rb::CanvasRenderMode::WorldSpace);
  label.transform().set_rotation(camera.rotation());
  // About 45 pixels high on a 720-pixel screen: it reads at phone size.
  label.transform().set_local_scale(rb::Vec3(0.04f));
  label.get_component<rb::RectTransform>()->set_size({400, 110});
  auto& back = rb::ui::make_image(label.transform(), "Back", {0.5f, 0.5f}, {0, 0}, {400, 110}, nullptr,
                                  rb::Color(0.05f, 0.06f, 0.09f, 0.8f));
  auto& text = rb::ui::make_text(back.transform(), "Text", {0.5f, 0.5f}, {0, 0}, {400, 110}, "WINNER!", 64,
                                 rb::Color(1, 0.85f, 0.3f));
  text.font_style = rb::FontStyle::Bold;
  return label;
}

}  // namespace

void make_match_hud(Complete::GameManager& gm, rb::Transform& canvas, rb::Transform& camera, bool score_counters) {
  // Score counters in the top corners, tinted by the match.
  if (score_counters) {
    gm.p1_score = &rb::ui::make_text(canvas, "P1Score", {0, 1}, {30, -20}, {120, 90}, "0", 72);
    gm.p2_score = &rb::ui::make_text(canvas, "P2Score", {1, 1}, {-30, -20}, {120, 90}, "0", 72);
    for (rb::Text* t : {gm.p1_score.get(), gm.p2_score.get()}) {
      t->font_style = rb::FontStyle::Bold;
      t->shadow_color = rb::Color(0, 0, 0, 0.6f);
    }
  }

  // The bands behind the round message: one for the round start, one for a draw.
  gm.round_canvas = &rb::ui::make_image(canvas, "RoundBanner", {0.5f, 0.5f}, {0, 40}, {4000, 150}, nullptr, kBand)
                         .game_object();
  gm.draw_text = &rb::ui::make_image(canvas, "DrawBanner", {0.5f, 0.5f}, {0, 40}, {4000, 150}, nullptr, kDrawBand)
                      .game_object();
  auto& message = rb::ui::make_text(canvas, "MessageText", {0.5f, 0.5f}, {0, 40}, {900, 140}, "", 96);
  message.font_style = rb::FontStyle::Bold;
  message.shadow_color = rb::Color(0, 0, 0, 0.7f);
  gm.win_m_MessageText = &message;
  // "WAVE n" is cleared a little after its band goes; it goes with the band.
  message.game_object().add_component<BannerCaption>().band = gm.round_canvas;
  gm.winner_m_MessageText = &rb::ui::make_text(canvas, "WinnerMessageText", {0.5f, 0.5f}, {0, -60}, {900, 70}, "", 40);

  gm.victory_canvas = &make_victory_label(camera);
  rb::GameObject& model = make_winner_model(camera);
  make_winner_screen(gm, canvas, model);

  gm.winner_sounds = sounds::get(sounds::kDuelVictory);
  gm.score_sound = sounds::get(sounds::kScore);
  gm.ai_win_sounds = sounds::get(sounds::kGameOver);
  gm.ai_round_win_sounds = sounds::get(sounds::kWaveWon);
}

}  // namespace content::scenes
