// "ui-demo": every interface widget on one screen, for looking at and for
// trying mouse, touch and keys. Top left the widgets (button, slider, text
// field, override sprite, hover grow with a pointer image, radial fill);
// in the middle a panel that slides in and out on unscaled time with a
// pause switch beside it; top right a sound board with every code-made
// clip; at the bottom two joysticks and two fire buttons that can all be
// held at once. Keys: WASD and the arrows drive the sticks; I and O slide
// the panel in and out, P pauses.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "content/icons/Icons.h"
#include "content/sounds/Sounds.h"
#include "controls/Joystick.h"
#include "controls/press_controller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiBuild.h"

namespace content {

namespace {

using rb::Color;
using rb::GameObject;
using rb::Vec2;
using rb::Vec3;
namespace ui = rb::ui;
using icons::Icon;

const Color kPanel{0.1f, 0.12f, 0.17f, 0.88f};
const Color kButton{0.93f, 0.94f, 0.97f, 1};
const Color kAccent{1, 0.82f, 0.25f, 1};

// Keeps the read-outs up to date.
class UiDemoController : public rb::Component {
 public:
  // Index 0 is the left stick and fire button, index 1 the right. touch_controls() fills these
  // four arrays, and on_frame() tests every reference before using it.
  rb::Ref<rb::Text> stick_text[2];
  rb::Ref<Joystick> sticks[2];
  rb::Ref<press_controller> fire[2];
  rb::Ref<rb::Text> fire_text[2];
  rb::Ref<rb::Text> fps;
  // Filled once every four seconds of game time: at 5 s, fmod(5 * 0.25, 1) gives 0.25, a quarter
  // ring.
  rb::Ref<rb::Image> radial;
  rb::Ref<rb::Button> pause, slide_in, slide_out;
  // Starts at the frame time of 60 fps, so the first read-outs are plausible instead of climbing
  // up from zero.
  float smoothed = 1.0f / 60;

 protected:
  void on_frame() override {
    // Keys for the panel, unless a text field is taking the typing.
    if (!rb::InputField::focused()) {
      // Keys go through the button's own click listeners, so a key press and a click can't drift
      // apart in what they do.
      auto press = [](const rb::Ref<rb::Button>& b) {
        if (b) b->on_click.invoke();
      };
      if (rb::Input::get_key_down(rb::KeyCode::P)) press(pause);
      if (rb::Input::get_key_down(rb::KeyCode::I)) press(slide_in);
      if (rb::Input::get_key_down(rb::KeyCode::O)) press(slide_out);
    }
    for (int i = 0; i < 2; ++i) {
      if (sticks[i] && stick_text[i]) {
        char buf[64];
        // The plus flag prints a sign for positive values too, which keeps the text from shifting
        // as a stick crosses zero: "P1  x +0.50  y -1.00".
        std::snprintf(buf, sizeof buf, "P%d  x %+.2f  y %+.2f", i + 1, sticks[i]->Horizontal, sticks[i]->Vertical);
        stick_text[i]->text = buf;
      }
      if (fire[i] && fire_text[i])
        fire_text[i]->text = fire[i]->pressed ? "<color=#FFE066>FIRE!</color>" : "fire";
    }
    // Unscaled, so the frame rate is still measured while the time scale is 0.
    const float dt = rb::Time::unscaled_delta_time();
    // A moving average that closes a tenth of the gap each frame: one slow frame of 116.7 ms after
    // a steady 16.7 ms lifts the reading only to 26.7 ms.
    smoothed += (dt - smoothed) * 0.1f;
    // The test for zero also guards the division 1 / smoothed below.
    if (fps && smoothed > 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)  time scale %.0f", smoothed * 1000, 1 / smoothed,
                    rb::Time::time_scale());
      fps->text = buf;
    }
    // Scaled time: the radial fill stops while paused, the panel does not.
    if (radial) radial->fill_amount = static_cast<float>(std::fmod(rb::Time::time() * 0.25, 1.0));
  }
};

// Text with the demo's shadow. Offsets count from the anchor with y pointing up, so rows hanging
// from a top anchor have a negative y.
rb::Text& label(rb::Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, float font = 22, rb::TextAnchor align = rb::TextAnchor::MiddleLeft) {
  rb::Text& t = ui::make_text(parent, name, anchor, pos, size, text, font, Color::white(), align);
  t.shadow_color = Color(0, 0, 0, 0.6f);
  return t;
}

rb::Button& button(rb::Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& text, float font = 22) {
  rb::Button& b = ui::make_button(parent, name, anchor, pos, size, text, nullptr, kButton);
  icons::use_panel(*b.get_component<rb::Image>());
  // The caption is a child object, so the font size is set there, and only if a caption is found.
  if (auto* t = b.game_object().get_component_in_children<rb::Text>()) t->font_size = font;
  return b;
}

// Returns the object so that callers can parent their content to its transform; child offsets then
// count from the panel and not from the screen.
GameObject& panel(rb::Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  rb::Image& img = ui::make_image(parent, name, anchor, pos, size, nullptr, kPanel);
  icons::use_panel(img);
  return img.game_object();
}

// Lays out the top left panel and hands the radial image to the controller. The controller's
// object must already have its AudioSource, because the volume slider looks it up here.
void widgets(rb::Transform& root, UiDemoController& ctl) {
  GameObject& p = panel(root, "Widgets", {0, 1}, {20, -60}, {410, 380});
  rb::Transform& t = p.transform();
  label(t, "Title", {0, 1}, {16, -10}, {380, 34}, "<color=#FFD23F>Widgets</color>", 26);

  rb::Text& clicks = label(t, "Clicks", {0, 1}, {200, -56}, {200, 40}, "Clicks: 0");
  rb::Button& b = button(t, "ClickMe", {0, 1}, {16, -56}, {170, 44}, "Click me");
  // The count must outlive this function, and copies of the listener must share one total, hence
  // the shared pointer. The text is held as a reference that is tested before each use.
  auto count = std::make_shared<int>(0);
  b.on_click.add_listener([count, c = rb::Ref<rb::Text>(clicks)] {
    ++*count;
    if (c) c->text = "Clicks: <color=#7CFC00>" + std::to_string(*count) + "</color>";
  });

  rb::Text& volume = label(t, "VolumeLabel", {0, 1}, {16, -112}, {160, 30}, "Volume 1.00", 20);
  rb::Slider& s = ui::make_slider(t, "Volume", {0, 1}, {180, -118}, {210, 22}, Color(0.3f, 0.8f, 1, 1));
  // The start value is set before the listener is added, so this call doesn't reach it; the label
  // is created with the matching "1.00".
  s.set_value(1);
  // This is the same source the sound board plays through, so the slider governs those sounds.
  s.on_value_changed.add_listener([v = rb::Ref<rb::Text>(volume), src = rb::Ref<rb::AudioSource>(
                                       ctl.get_component<rb::AudioSource>())](float x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Volume %.2f", x);
    if (v) v->text = buf;
    if (src) src->set_volume(x);
  });

  rb::InputField& field = ui::make_input_field(t, "KeyName", {0, 1}, {16, -158}, {230, 44}, "Type a key name", 20);
  field.character_limit = 12;
  rb::Text& verdict = label(t, "KeyVerdict", {0, 1}, {256, -158}, {150, 44}, "", 18);
  // Runs on each change of the text, not just at the end of typing, so the verdict follows every
  // letter. An empty field shows no verdict rather than an error.
  field.on_value_changed.add_listener([v = rb::Ref<rb::Text>(verdict)](const std::string& text) {
    if (!v) return;
    if (text.empty()) v->text = "";
    else if (rb::key_from_name(text)) v->text = "<color=#7CFC00>a key</color>";
    else v->text = "<color=#FF6B6B>no such key</color>";
  });

  // The sound switch's look: an override sprite over the sprite.
  rb::Image& speaker = ui::make_image(t, "Speaker", {0, 1}, {16, -220}, {64, 64}, icons::get(Icon::SoundOn));
  rb::Button& sw = button(t, "SoundSwitch", {0, 1}, {92, -230}, {150, 44}, "Switch icon", 20);
  // Only the override is switched. The base sprite stays SoundOn, so clearing the override brings
  // it back without storing which icon was shown.
  sw.on_click.add_listener([img = rb::Ref<rb::Image>(speaker)] {
    if (!img) return;
    img->override_sprite = img->override_sprite ? nullptr : icons::get(Icon::SoundOff);
  });

  // Grows under the pointer and shows a picture in place of the pointer.
  rb::Image& grow = ui::make_image(t, "HoverMe", {0, 1}, {262, -220}, {64, 64}, icons::get(Icon::Settings));
  auto& trig = grow.game_object().add_component<rb::EventTrigger>();
  // Drawn once here and kept alive by the listener that captures it, instead of being redrawn at
  // each hover. The {16, 16} passed with it below is the middle of the 32 pixel picture.
  auto pointer_picture = rb::Sprite::whole(icons::draw(Icon::FireButton, 32), "pointer");
  rb::Ref<GameObject> g(&grow.game_object());
  trig.add(rb::PointerEventKind::Enter, [g, pointer_picture](const rb::PointerEventData&) {
    if (g) g->transform().set_local_scale(Vec3(1.15f));
    rb::Cursor::set(pointer_picture, {16, 16});
  });
  // Has to undo both effects of Enter, or the icon would stay large and the picture would stay in
  // place of the pointer.
  trig.add(rb::PointerEventKind::Exit, [g](const rb::PointerEventData&) {
    if (g) g->transform().set_local_scale(Vec3(1));
    rb::Cursor::reset();
  });
  label(t, "HoverHint", {0, 1}, {16, -296}, {380, 26}, "Hover the gear: it grows and the pointer changes", 16);

  // A dark disc behind the coloured one. The 52 pixel ring is centred on the 64 pixel disc by an
  // inset of (64 - 52) / 2 = 6 on each axis: 330 becomes 336 and -220 becomes -226.
  ui::make_image(t, "RadialBack", {0, 1}, {330, -220}, {64, 64}, icons::get(Icon::JoystickKnob),
                 Color(0.3f, 0.3f, 0.35f, 1))
      .raycast_target = false;
  rb::Image& ring = ui::make_image(t, "Radial", {0, 1}, {336, -226}, {52, 52}, icons::get(Icon::JoystickKnob), kAccent);
  ring.type = rb::ImageType::Filled;
  ring.fill_method = rb::FillMethod::Radial360;
  ring.fill_origin = 2;
  ring.raycast_target = false;
  ctl.radial = &ring;
  label(t, "Markup", {0, 1}, {16, -326}, {390, 24},
        "Markup: <color=#FF6B6B>red</color>, <color=#7CFC00>green</color>, <color=#6BB5FF>blue</color>", 18);
  // XYZ is no hex colour, so this line shows how the text handles a tag it can't read.
  label(t, "BadMarkup", {0, 1}, {16, -350}, {390, 24}, "Bad tag: <color=#XYZ>as written</color>", 18);
}

// The holder stays put and the panel inside it moves. The clips' positions are therefore relative
// to the holder: zero is the resting place, and -420 is further down than the holder's height of
// 380.
void animated_panel(rb::Transform& root, UiDemoController& ctl) {
  GameObject& holder = ui::make_rect(root, "PanelHolder", {0.5f, 1}, {0, -60}, {380, 380});
  GameObject& p = GameObject::create("AnimatedPanel", &holder.transform());
  auto& rt = p.add_component<rb::RectTransform>();
  // Fills the holder, so the panel takes its size from there.
  rt.stretch();
  p.add_component<rb::CanvasGroup>();  // first tintable: the fades act on the whole panel
  auto& back = p.add_component<rb::Image>();
  back.sprite = icons::get(Icon::Panel);
  back.type = rb::ImageType::Sliced;
  back.color = Color(0.16f, 0.22f, 0.36f, 0.95f);
  label(p.transform(), "Title", {0.5f, 1}, {0, -14}, {340, 34}, "<color=#FFD23F>Animated panel</color>", 26,
        rb::TextAnchor::MiddleCenter);
  label(p.transform(), "Body", {0.5f, 0.5f}, {0, 30}, {340, 120},
        "Slides and fades on unscaled time, so it still moves while the game is paused. The heart pulses on "
        "scaled time and stops.",
        18, rb::TextAnchor::MiddleCenter);
  rb::Image& heart = ui::make_image(p.transform(), "Heart", {0.5f, 0}, {0, 40}, {90, 90}, icons::get(Icon::Heart));
  heart.raycast_target = false;

  auto open = std::make_shared<rb::AnimationClip>("panel_open");
  // The panel rises 420 units in 0.45 s, while the fade ends at 0.35 s, so it is fully opaque
  // before it comes to rest.
  open->position({{0, Vec3(0, -420, 0)}, {0.45f, Vec3(0, 0, 0)}});
  open->opacity({{0, 0.0f}, {0.35f, 1.0f}});
  // Clicks as the panel arrives. The source is looked up when the event fires, so the clip holds
  // no reference to it.
  open->add_event(0.45f, [] {
    if (auto* src = rb::GameObject::find_object_of_type<rb::AudioSource>()) src->play_one_shot(sounds::get(sounds::kUiClick));
  });
  auto close = std::make_shared<rb::AnimationClip>("panel_close");
  close->position({{0, Vec3(0)}, {0.4f, Vec3(0, -420, 0)}});
  // Stays opaque for the first 0.1 s so the start of the slide is seen, then fades out to end
  // together with the slide at 0.4 s.
  close->opacity({{0.1f, 1.0f}, {0.4f, 0.0f}});
  auto& anim = p.add_component<rb::Animator>();
  anim.update_mode = rb::AnimatorUpdateMode::UnscaledTime;
  anim.add_state("panel_open", open);
  anim.add_state("panel_close", close);
  // The Close trigger leads only from panel_open to panel_close. There is no transition back,
  // which is why the Slide in button starts panel_open by name with play().
  anim.add_transition("panel_open", "Close", "panel_close");

  auto pulse = std::make_shared<rb::AnimationClip>("pulse");
  pulse->loop = true;
  // The last key equals the first, here and in the colour track, so the loop repeats every 0.8 s
  // without a jump.
  pulse->scale({{0, Vec3(1)}, {0.4f, Vec3(1.18f, 1.18f, 1)}, {0.8f, Vec3(1)}});
  pulse->color({{0, Color::white()}, {0.4f, Color(1, 0.75f, 0.8f, 1)}, {0.8f, Color::white()}});
  // The heart has its own Animator with the update mode left at its default, apart from the
  // panel's unscaled one; sharing the panel's would keep it beating during a pause.
  heart.game_object().add_component<rb::Animator>().add_state("pulse", pulse);

  rb::Ref<rb::Animator> a(&anim);
  rb::Button& in = button(root, "SlideIn", {0.5f, 1}, {-125, -456}, {120, 44}, "Slide in", 20);
  in.on_click.add_listener([a] { if (a) a->play("panel_open"); });
  rb::Button& out = button(root, "SlideOut", {0.5f, 1}, {0, -456}, {120, 44}, "Slide out", 20);
  out.on_click.add_listener([a] { if (a) a->set_trigger("Close"); });
  ctl.slide_in = &in;
  ctl.slide_out = &out;
  rb::Button& pause = button(root, "Pause", {0.5f, 1}, {125, -456}, {120, 44}, "Pause", 20);
  pause.on_click.add_listener([t = rb::Ref<rb::Text>(pause.game_object().get_component_in_children<rb::Text>())] {
    // The state is read from the time scale itself rather than a separate flag, so the button
    // stays right if something else changes the scale. The caption names the next action: from
    // scale 1 a click sets 0 and shows "Resume".
    const bool paused = rb::Time::time_scale() == 0;
    rb::Time::set_time_scale(paused ? 1.0f : 0.0f);
    if (t) t->text = paused ? "Pause" : "Resume";
  });
  ctl.pause = &pause;
}

// Makes one button per clip name, four to a row, all playing through the one source passed in.
void sound_board(rb::Transform& root, rb::AudioSource& source) {
  const auto& names = sounds::names();
  constexpr int kCols = 4;
  // Rounds up so that a part-filled last row counts: 10 names give (10 + 3) / 4 = 3 rows.
  const int rows = static_cast<int>((names.size() + kCols - 1) / kCols);
  const float cell_w = 104, cell_h = 30, top = 48;
  // The width is 4 * 104 + 16 = 432. The height adds 48 above the rows for the title and 52 below
  // them, where the Stop button takes 10 + 34 = 44.
  GameObject& p = panel(root, "SoundBoard", {1, 1}, {-20, -60}, {kCols * cell_w + 16, top + rows * cell_h + 52});
  label(p.transform(), "Title", {0, 1}, {12, -8}, {300, 34}, "<color=#FFD23F>Sound board</color>", 26);
  rb::Ref<rb::AudioSource> src(&source);
  for (size_t i = 0; i < names.size(); ++i) {
    // Fills row by row: index 5 lands in column 1, row 1, at x = 8 + 104 = 112 and y = -48 - 30 =
    // -78.
    const int col = static_cast<int>(i) % kCols, row = static_cast<int>(i) / kCols;
    // The listener captures this unchanged name, since the lookup needs its underscores; only the
    // copy in shown has them replaced.
    const std::string name = names[i];
    std::string shown = name;
    for (char& ch : shown)
      if (ch == '_') ch = ' ';  // lets long names wrap
    rb::Button& b = button(p.transform(), "Play " + name, {0, 1}, {8 + col * cell_w, -top - row * cell_h},
                           {cell_w - 6, cell_h - 4}, shown, 12);
    b.on_click.add_listener([src, name] {
      if (!src) return;
      // A loop is set as the source's clip, so picking another loop replaces it. Other sounds go
      // through play_one_shot() and leave the clip setting alone.
      if (sounds::is_loop(name)) {
        src->set_clip(sounds::get(name));
        src->set_loop(true);
        src->play();
      } else {
        src->play_one_shot(sounds::get(name));
      }
    });
  }
  button(p.transform(), "Stop", {0, 0}, {8, 10}, {120, 34}, "Stop all", 18).on_click.add_listener([src] {
    if (src) src->stop();
  });
}

// Builds both players' controls in one pass. The side factor mirrors the horizontal offsets: the
// left pad is centred 140 in from the left edge, the right one 140 in from the right.
void touch_controls(rb::Transform& root, UiDemoController& ctl) {
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 0;
    const Vec2 anchor(left ? 0.0f : 1.0f, 0);
    const float side = left ? 1.0f : -1.0f;
    rb::Image& pad = ui::make_image(root, "Joystick" + std::to_string(i + 1), anchor, {side * 140, 130}, {200, 200},
                                    icons::get(Icon::JoystickPad));
    // The stick measures from the pad's position: its pivot must be its centre.
    pad.rect_transform()->pivot = Vec2(0.5f);
    rb::Image& knob = ui::make_image(pad.transform(), "Knob", {0.5f, 0.5f}, {0, 0}, {90, 90},
                                     icons::get(Icon::JoystickKnob));
    // The knob lies over the pad's centre; as a pointer target it would take the presses meant for
    // the stick.
    knob.raycast_target = false;
    auto& joy = pad.game_object().add_component<Joystick>();
    joy.Background = pad.rect_transform();
    joy.Knob = knob.rect_transform();
    joy.offset = 1;
    joy.desktop = left ? DesktopStick::wasd(0) : DesktopStick::arrows(1);
    ctl.sticks[i] = &joy;
    // With its centre at y = 130 and a height of 200, the pad reaches up to 230, so the read-out
    // at 236 just clears it.
    ctl.stick_text[i] =
        &label(root, "StickValue" + std::to_string(i + 1), anchor, {side * 40, 236}, {300, 28}, "", 18,
               left ? rb::TextAnchor::MiddleLeft : rb::TextAnchor::MiddleRight);

    rb::Button& fire = ui::make_button(root, "Fire" + std::to_string(i + 1), anchor, {side * 270, 60}, {120, 120}, {},
                                       icons::get(Icon::FireButton));
    // Sits on the button's own object. Its pressed flag is polled by the controller every frame,
    // so both buttons can show as held at the same time.
    ctl.fire[i] = &fire.game_object().add_component<press_controller>();
    ctl.fire_text[i] = &label(root, "FireState" + std::to_string(i + 1), anchor, {side * 270, 184}, {120, 28}, "fire",
                              18, rb::TextAnchor::MiddleCenter);
  }
}

void build(rb::Scene&) {
  GameObject& cam = GameObject::create("Main Camera");
  cam.set_tag("MainCamera");
  auto& c = cam.add_component<rb::Camera>();
  c.orthographic = true;
  // The backdrop is the camera's clear: a full-screen image would cost a
  // whole screen of blending on software GL.
  c.background = Color(0.12f, 0.15f, 0.22f, 1);
  cam.transform().set_position({0, 10, 0});
  cam.transform().set_rotation(rb::euler(90, 0, 0));

  GameObject& controller = GameObject::create("UiDemo");
  // Must be added before widgets() and sound_board() run, as both fetch this source from the
  // controller's object.
  controller.add_component<rb::AudioSource>();
  auto& ctl = controller.add_component<UiDemoController>();

  GameObject& canvas = ui::make_canvas("Canvas");
  canvas.get_component<rb::Canvas>()->scale_mode = rb::CanvasScaleMode::Expand;  // dense: never overlap
  rb::Transform& root = canvas.transform();
  label(root, "Heading", {0.5f, 1}, {0, -8}, {900, 44},
        "<color=#FFD23F>Rebound Tanks</color> interface demo", 32, rb::TextAnchor::MiddleCenter);
  widgets(root, ctl);
  animated_panel(root, ctl);
  sound_board(root, *controller.get_component<rb::AudioSource>());
  touch_controls(root, ctl);
  // Created empty; the controller writes the frame time here on its next frame.
  ctl.fps = &label(root, "Fps", {0.5f, 0}, {0, 12}, {420, 26}, "", 16, rb::TextAnchor::MiddleCenter);
  label(root, "Keys", {0.5f, 0}, {0, 40}, {560, 26}, "WASD and the arrows drive the sticks; I, O and P slide and pause", 16,
        rb::TextAnchor::MiddleCenter);
}

}  // namespace

// Only stores the builder under its name; the objects are made when the scene is loaded.
void register_ui_demo() { rb::SceneManager::register_scene("ui-demo", build); }

}  // namespace content
