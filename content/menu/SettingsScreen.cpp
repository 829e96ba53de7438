// The settings page: the two fire-key fields with their save button and
// answer line, the sound and night switches, the adverts and floating
// joystick switches, the frame-time read-out, and the way to the second
// settings page.
#include "ads/AdvertsSwitch.h"
#include "arena/light_setting.h"
#include "content/menu/MenuParts.h"
#include "menus/FPSDisplay.h"
#include "menus/FloatingJoystickSwitch.h"
#include "menus/chance_keycode.h"
#include "menus/menu_anim_controller.h"
#include "menus/sounds_controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"

namespace content::menu {

namespace {

// Builds a caption and its input field side by side. The caption's box ends at -190 + 210 = 20 and
// the field starts at 140 - 110 = 30, so 10 units separate them.
rb::InputField& key_field(rb::Transform& t, const char* name, const char* caption, float y) {
  label(t, std::string(name) + " Label", {0.5f, 0.5f}, {-190, y}, {420, 60}, caption, 30).alignment =
      rb::TextAnchor::MiddleRight;
  rb::InputField& f = rb::ui::make_input_field(t, name, {0.5f, 0.5f}, {140, y}, {220, 64}, "");
  f.character_limit = 12;
  return f;
}

}  // namespace

rb::GameObject& make_settings(MenuParts& m) {
  rb::GameObject& screen = sub_screen(m, "Settings", "SETTINGS");
  rb::Transform& t = screen.transform();

  m.keys->fire1_text = &key_field(t, "Fire1", "PLAYER 1 FIRE KEY", 170);
  m.keys->fire2_text = &key_field(t, "Fire2", "PLAYER 2 FIRE KEY", 90);
  screen.get_component<rb::UiScreen>()->first_selected = m.keys->fire1_text.get();
  rb::Button& save = menu_button(m.kit, t, "Save", {0.5f, 0.5f}, {0, 5}, {260, 76}, "SAVE KEYS", kAccent);
  save.on_click.add_listener([keys = rb::Ref<chance_keycode>(m.keys)] {
    if (keys) keys->Save();
  });
  rb::Text& answer = label(t, "Keys Answer", {0.5f, 0.5f}, {0, -70}, {1000, 70}, "", 26);
  answer.color = rb::Color(1, 0.86f, 0.4f, 1);
  m.keys->message = &answer;
  m.keys->settings_panel = &screen;

  // Sound: the music of this menu, and the icon on its own button.
  rb::Button& sound = icon_button(m.kit, t, "Sound", {0.5f, 0.5f}, {-250, -175}, icons::Icon::SoundOn, 100);
  label(t, "Sound Label", {0.5f, 0.5f}, {-250, -250}, {200, 40}, "SOUND", 26);
  // The switch sits on the music's own object, active from the menu's start:
  // on this page it would first read the stored choice (and start the music)
  // only when the page first opened.
  rb::GameObject& holder = m.music ? m.music->game_object() : sound.game_object();
  auto& switcher = holder.add_component<sounds_controller>();
  if (m.music) switcher.sounds.push_back(rb::Ref<rb::AudioSource>(m.music));
  switcher.sounds_image.push_back(rb::Ref<rb::Image>(sound.get_component<rb::Image>()));
  switcher.sound_open = icons::get(icons::Icon::SoundOn);
  switcher.sound_close = icons::get(icons::Icon::SoundOff);
  sound.on_click.add_listener([s = rb::Ref<sounds_controller>(&switcher)] {
    if (s) s->oc_sounds();
  });

  rb::Button& night = icon_button(m.kit, t, "Night", {0.5f, 0.5f}, {-30, -175}, icons::Icon::NightOff, 100);
  label(t, "Night Label", {0.5f, 0.5f}, {-30, -250}, {200, 40}, "NIGHT", 26);
  auto& lights = night.game_object().add_component<light_setting>();
  lights.light_bt = &night;
  lights.light_open = icons::get(icons::Icon::NightOff);
  lights.light_close = icons::get(icons::Icon::NightOn);

  // Adverts: the switch says ON or OFF on its own face.
  rb::Button& adverts =
      menu_button(m.kit, t, "Adverts", {0.5f, 0.5f}, {250, -175}, {340, 76}, "ADVERTS ON", kQuiet);
  auto& ads = adverts.game_object().add_component<AdvertsSwitch>();
  ads.button = &adverts;
  ads.label = adverts.game_object().get_component_in_children<rb::Text>(true);

  // The touch joysticks: fixed in their corners, or brought under the thumb.
  rb::Button& stick = menu_button(m.kit, t, "Floating Stick", {0.5f, 0.5f}, {250, -265}, {340, 76},
                                  FloatingJoystickSwitch::kFixedText, kQuiet);
  auto& stick_switch = stick.game_object().add_component<FloatingJoystickSwitch>();
  stick_switch.button = &stick;
  stick_switch.label = stick.game_object().get_component_in_children<rb::Text>(true);

  rb::Text& fps = label(t, "Frame Time", {1, 0}, {-30, 20}, {360, 36}, "", 20);
  fps.alignment = rb::TextAnchor::LowerRight;
  fps.color = rb::Color(1, 1, 1, 0.55f);
  fps.game_object().add_component<FPSDisplay>().write = &fps;

  // The arenas, the volumes and the drive keys are on a page of their own.
  rb::GameObject& more = make_more_settings(m, screen);
  rb::Button& more_bt = menu_button(m.kit, t, "More Settings", {1, 1}, {-40, -40}, {300, 70}, "MORE SETTINGS");
  more_bt.on_click.add_listener([flow = rb::Ref<menu_anim_controller>(m.flow), page = rb::Ref<rb::GameObject>(&more)] {
    if (flow && page) flow->menu_close(page.get());
  });
  return screen;
}

}  // namespace content::menu
