// The main menu, "MobilMenu": a slideshow of arenas behind the preview
// tanks, the main panel in two halves that slide apart to open a page, the
// colour, settings, best-score and link pages, the start animations and the
// fade into a match.
#include <cmath>
#include <memory>
#include <string>

#include "arena/background_slayt.h"
#include "common/GameNames.h"
#include "content/Registry.h"
#include "content/arena/Fader.h"
#include "content/icons/Backdrops.h"
#include "content/menu/MenuParts.h"
#include "content/menu/Palette.h"
#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "match/DuelTally.h"
#include "menus/FirstGameCard.h"
#include "menus/animation_sounds.h"
#include "menus/chance_keycode.h"
#include "menus/click_sounds.h"
#include "menus/menu_anim_controller.h"
#include "menus/select_color.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"
#include "waves/best_write.h"

namespace content::menu {

namespace {

using rb::Vec2;
using rb::Vec3;

// How far each half slides to clear the screen.
constexpr float kUpTravel = 420;
// The lower half is 470 units high and the upper one 250, so this one needs the longer way out.
constexpr float kDownTravel = 560;
constexpr float kSlide = 0.45f;

// The half fades as it slides, so what the page shows over it never
// mixes with what is leaving.
std::shared_ptr<rb::AnimationClip> slide(const char* name, Vec3 from, Vec3 to, bool with_sound) {
  // Position and opacity share one duration, kSlide, so the half is fully faded exactly when it
  // stops.
  auto clip = std::make_shared<rb::AnimationClip>(name);
  clip->position({{0.0f, from}, {kSlide, to}});
  // The direction is read from the distances to the rest position at zero. Going from 0 to (0,
  // 420, 0) gives 420 > 0, so the half is leaving and fades 1 to 0; the way back gives 0 > 420,
  // which is false, and it fades in.
  const bool leaving = glm::length(to) > glm::length(from);
  clip->opacity({{0.0f, leaving ? 1.0f : 0.0f}, {kSlide, leaving ? 0.0f : 1.0f}});
  // The event at time 0 calls play on animation_sounds, so a half built with sound needs that
  // component; main_panel adds it to the upper half before the animator.
  if (with_sound) clip->add_event(0, &animation_sounds::play);
  return clip;
}

// An animator with an opening and a closing state sliding its element out
// by `travel` and back; the opening state is its default.
rb::Animator& halves_animator(rb::GameObject& o, const std::string& prefix, Vec3 travel, bool with_sound) {
  o.add_component<rb::CanvasGroup>();
  auto& a = o.add_component<rb::Animator>();
  // "open" refers to the page being opened: this state moves the half away from zero, and "_close"
  // brings it back.
  a.add_state(prefix + "_open", slide((prefix + "_open").c_str(), Vec3(0), travel, with_sound));
  a.add_state(prefix + "_close", slide((prefix + "_close").c_str(), travel, Vec3(0), with_sound));
  a.set_default_state(prefix + "_open");
  return a;
}

// The preview tanks stand under their arrows at any shape: the interface
// keeps the 16:9 reference's width on a tall screen, so the camera keeps
// that width too, opening its view upwards instead of cutting the sides.
class KeepReferenceWidth : public rb::Component {
 public:
  float reference_fov = 40;  // vertical, degrees, on a 16:9 screen

 protected:
  void on_late_frame() override {
    auto* cam = get_component<rb::Camera>();
    const rb::Vec2 screen = rb::Input::screen_size();
    if (!cam || screen.x <= 0 || screen.y <= 0) return;
    const float aspect = screen.x / screen.y, reference = 16.0f / 9.0f;
    if (aspect >= reference) {
      cam->field_of_view = reference_fov;
      return;
    }
    const float half = std::tan(reference_fov * 0.5f * rb::kDeg2Rad) * reference / aspect;
    cam->field_of_view = 2 * std::atan(half) / rb::kDeg2Rad;
  }
};

void camera_and_light() {
  auto& cam_obj = rb::GameObject::create("Main Camera");
  cam_obj.set_tag("MainCamera");
  cam_obj.transform().set_position(Vec3(0, 3.2f, -8.6f));
  cam_obj.transform().look_at(Vec3(0, 0.55f, 0));
  auto& cam = cam_obj.add_component<rb::Camera>();
  cam.field_of_view = 40;
  cam_obj.add_component<KeepReferenceWidth>().reference_fov = 40;
  cam.background = rb::Color(0.08f, 0.09f, 0.12f);

  auto& sun = rb::GameObject::create("Sun");
  sun.transform().set_euler_angles(Vec3(55, -35, 0));
  auto& light = sun.add_component<rb::Light>(rb::LightType::Directional);
  light.intensity = 1.1f;
  light.shadows = false;  // nothing under the tanks to fall on
}

void backdrop() {
  // Order -10 and behind_scene keep the slides behind the 3D tanks, while the menu has a canvas of
  // its own in front.
  auto& canvas = rb::ui::make_canvas("Backdrop", -10);
  auto& c = *canvas.get_component<rb::Canvas>();
  c.behind_scene = true;
  // Neither the canvas nor its full-screen image takes the pointer, so presses are left to the
  // menu's buttons and drag areas.
  c.receives_pointer = false;
  rb::GameObject& picture = rb::ui::make_stretched(canvas.transform(), "Slides");
  auto& image = picture.add_component<rb::Image>();
  image.raycast_target = false;
  auto& show = picture.add_component<background_slayt>();
  show.bg_panel = &image;
  show.ss = icons::backdrops();
  show.set_counter(8);
}

// A preview tank facing the camera three-quarters on, hidden until its page.
rb::GameObject& preview(const char* name, float x, float yaw) {
  rb::GameObject& tank = templates::preview_tank().instantiate(Vec3(x, 0, 0), rb::euler(Vec3(0, yaw, 0)));
  tank.set_name(name);
  return tank;
}

// Bands closing in from the top and bottom as a match starts.
void start_bands(rb::Transform& root, const char* name, const char* words, rb::Ref<rb::Animator>& up,
                 rb::Ref<rb::Animator>& down) {
  const rb::Color band(0.07f, 0.08f, 0.11f, 1);
  // Makes one band that starts `travel` units away and slides to 0 within kSlide. The travel of
  // 380 equals the band's height, so it starts just off the screen's edge. strip_y places the
  // accent strip on the leading edge: 0 is the bottom of the upper band, 1 the top of the lower
  // one.
  auto make = [&](const char* which, Vec2 anchor, float travel, float strip_y) -> rb::Animator& {
    rb::Image& img = rb::ui::make_image(root, std::string(name) + which, anchor, {0, travel}, {1600, 380}, nullptr, band);
    img.raycast_target = false;
    rb::Image& strip = rb::ui::make_image(img.transform(), "Strip", {0.5f, strip_y}, {0, 0}, {1600, 10}, nullptr, kAccent);
    strip.raycast_target = false;
    auto& a = img.game_object().add_component<rb::Animator>();
    auto clip = std::make_shared<rb::AnimationClip>("play_in");
    clip->position({{0.0f, Vec3(0, travel, 0)}, {kSlide, Vec3(0)}});
    a.add_state("play_in", clip);
    a.set_default_state("play_in");
    return a;
  };
  rb::Animator& top = make(" Up", {0.5f, 1}, 380, 0);
  rb::Animator& bottom = make(" Down", {0.5f, 0}, -380, 1);
  label(bottom.transform(), "Ready", {0.5f, 1}, {0, -90}, {900, 80}, words, 44).font_style = rb::FontStyle::Bold;
  // The results go straight into the flow's own fields, passed in by reference, so each kind of
  // start gets its own pair of animators.
  up = &top;
  down = &bottom;
}

// Builds both halves and a button for each page given. one_player, scores and links may be null,
// which drops their button; m.flow has to be set already, as the animators are stored in it.
void main_panel(MenuParts& m, rb::GameObject& panel, rb::GameObject* one_player, rb::GameObject& two_players,
                rb::GameObject& settings, rb::GameObject* scores, rb::GameObject* links) {
  auto& screen = panel.add_component<rb::UiScreen>();
  screen.screen_name = "Main";
  screen.appear_seconds = kPageSeconds;

  rb::GameObject& up = rb::ui::make_rect(panel.transform(), "Main Up", {0.5f, 1}, {0, 0}, {1280, 250});
  up.add_component<animation_sounds>().clip = sounds::get(sounds::kMenuSwoosh);
  // Only the upper half gets the sound, because both halves move together and the swoosh would
  // otherwise be doubled.
  m.flow->main_up = &halves_animator(up, "main_up", Vec3(0, kUpTravel, 0), true);
  rb::Text& title = heading(up.transform(), "REBOUND TANKS", 60);
  title.font_size = 92;
  title.transform().set_local_scale(Vec3(1));
  label(up.transform(), "Subtitle", {0.5f, 1}, {0, -160}, {900, 50}, "Every shell bounces. Watch your back.", 28)
      .color = rb::Color(1, 1, 1, 0.8f);

  rb::GameObject& down = rb::ui::make_rect(panel.transform(), "Main Down", {0.5f, 0}, {0, 0}, {1280, 470});
  m.flow->main_down = &halves_animator(down, "main_down", Vec3(0, -kDownTravel, 0), false);

  struct Entry {
    rb::GameObject* page;
    const char* name;
    const char* text;
    rb::Color color;
  };
  const Entry entries[] = {{one_player, "One Player", "1 PLAYER", kAccent},
                           {&two_players, "Two Players", "2 PLAYERS", kAccent},
                           {&settings, "Settings", "SETTINGS", kQuiet},
                           {scores, "Best Scores", "BEST SCORES", kQuiet},
                           {links, "Links", "MORE GAMES", kQuiet}};
  float y = 410;
  for (const Entry& e : entries) {
    // A missing page is skipped before y moves on, so the buttons close up without a hole. Five
    // entries sit at 342, 262, 182, 102 and 22 units above the bottom; without the two
    // single-player pages, the three left sit at 342, 262 and 182.
    if (!e.page) continue;
    rb::Button& b = menu_button(m.kit, down.transform(), e.name, {0.5f, 0}, {0, y - 68}, {400, 68}, e.text, e.color);
    b.on_click.add_listener([flow = rb::Ref<menu_anim_controller>(m.flow), page = rb::Ref<rb::GameObject>(e.page)] {
      if (flow && page) flow->menu_close(page.get());
    });
    y -= 80;
  }
}

void build_menu(rb::Scene&) {
  // Back at the menu the players may change: their tally starts again.
  duel_tally::reset();
  camera_and_light();
  backdrop();

  MenuParts m;
  m.p2_tank = &preview("Player 1 Tank", -2.75f, 200);
  m.p2_tank2 = &preview("Player 2 Tank", 2.75f, 160);
  m.p1_tank = &preview("Tank", 0, 200);

  auto& music_obj = rb::GameObject::create("Music");
  auto& music = music_obj.add_component<rb::AudioSource>();
  music.set_play_on_awake(false);
  music.set_loop(true);
  music.set_clip(sounds::get(sounds::kMusicMenu));
  music.set_volume(0.5f);
  music.set_bus(rb::AudioBus::Music);
  m.music = &music;

  auto& canvas = rb::ui::make_canvas("Menu");
  // The pages are laid out on the 1280 x 720 reference; scaled by the
  // smaller ratio they keep that room on every shape, so a tall phone or an
  // ultra-wide screen neither cuts a page off nor crowds it into itself.
  canvas.get_component<rb::Canvas>()->scale_mode = rb::CanvasScaleMode::Expand;
  m.root = &canvas.transform();
  auto& clicks = canvas.add_component<click_sounds>();
  clicks.click = sounds::get(sounds::kUiClick);
  m.kit.clicks = &clicks;

  auto& flow_obj = rb::GameObject::create("Menu Flow");
  m.flow = &flow_obj.add_component<menu_anim_controller>();
  m.keys = &flow_obj.add_component<chance_keycode>();
  m.colors = &flow_obj.add_component<select_color>();
  m.card = &flow_obj.add_component<FirstGameCard>();
  m.colors->colors = tank_palette();
  m.colors->player1 = m.p2_tank;
  m.colors->player2 = m.p2_tank2;
  m.colors->AI_player = m.p1_tank;
  m.colors->menu_amim = m.flow;
  m.flow->p1_tank = m.p1_tank;
  m.flow->p2_tank = m.p2_tank;
  m.flow->p2_tank2 = m.p2_tank2;

  rb::GameObject& panel = rb::ui::make_stretched(*m.root, "Main Panel");
  m.flow->main_panel = &panel;
  // The single-player pages only when this build has that mode.
  const bool single = rb::SceneManager::has_scene(scene_names::kOnePlayer);
  auto& scores = flow_obj.add_component<best_write>();
  rb::GameObject* one = single ? &make_one_player_colours(m, scores) : nullptr;
  rb::GameObject& two = make_two_player_colours(m);
  rb::GameObject& settings = make_settings(m);
  rb::GameObject* best = single ? &make_best_scores(m, scores) : nullptr;
  rb::GameObject& links = make_links(m);
  main_panel(m, panel, one, two, settings, best, &links);
  make_first_game_card(m);

  start_bands(*m.root, "Play", "GET READY", m.flow->main_play_up, m.flow->main_play_down);
  start_bands(*m.root, "P2 Play", "GET READY", m.flow->p2_main_play_up, m.flow->p2_main_play_down);

  m.fader = &arena::make_fader(*m.root);
  m.colors->load = m.fader;
}

}  // namespace

// Callers fetch the UiScreen added here without a null check to set first_selected, so it has to
// stay on the page object itself.
rb::GameObject& sub_screen(MenuParts& m, const char* name, const char* title) {
  rb::GameObject& page = rb::ui::make_stretched(*m.root, name);
  auto& screen = page.add_component<rb::UiScreen>();
  screen.appear_seconds = kPageSeconds;
  heading(page.transform(), title);
  rb::Button& back = icon_button(m.kit, page.transform(), "Back", {0, 1}, {40, -40}, icons::Icon::Back, 96);
  // Hands the page itself to menu_open, the counterpart of the menu_close call behind the main
  // panel's buttons.
  back.on_click.add_listener([flow = rb::Ref<menu_anim_controller>(m.flow), self = rb::Ref<rb::GameObject>(&page)] {
    if (flow && self) flow->menu_open(self.get());
  });
  screen.back_button = &back;
  page.set_active(false);
  return page;
}

}  // namespace content::menu

namespace content {

// Hands over the builder without running it. build_menu asks has_scene when it runs, so the
// one-player scene has to be registered by then for its pages to appear.
void register_menu_scene() { rb::SceneManager::register_scene(scene_names::kMobilMenu, menu::build_menu); }

}  // namespace content
