// The second settings page, reached from SETTINGS and back to it: the
// duel's arena set, the music and effects volumes, and both players'
// drive keys.
#include <string>

#include "common/GameNames.h"
#include "content/menu/MenuParts.h"
#include "menus/DriveKeysPanel.h"
#include "menus/StoredSwitch.h"
#include "menus/VolumeSettings.h"
#include "menus/menu_anim_controller.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"

namespace content::menu {

namespace {

// Builds one page of controls, each tied to a component that carries its behaviour.
// make_more_settings gets the page from sub_screen, redirects its back button, then has the
// helpers lay out the arena switch, two volume rows and the key fields. The switch and the volumes
// each have a StoredSwitch with a key and a range, while the key fields go to one DriveKeysPanel
// that saves them together.
rb::Button& arena_switch(MenuParts& m, rb::Transform& t) {
  rb::Button& b = menu_button(m.kit, t, "Arenas", {0.5f, 0.5f}, {0, 180}, {560, 64}, "ARENAS: HAND-MADE");
  auto& s = b.game_object().add_component<StoredSwitch>();
  s.key = store_keys::kArenaSet;
  s.lo = 0;
  // The caption indexes kNames with the value unchecked, so lo and hi must stay within its three
  // entries, 0 to 2.
  s.hi = 2;
  s.button = &b;
  s.label = b.game_object().get_component_in_children<rb::Text>(true);
  s.caption = [](int v) {
    static const char* const kNames[] = {"ARENAS: HAND-MADE", "ARENAS: MIXED", "ARENAS: GENERATED"};
    return std::string(kNames[v]);
  };
  return b;
}

// A caption, a lower and a higher arrow and the value between them, which
// is applied to the sound as it changes.
void volume_row(MenuParts& m, rb::Transform& t, const char* name, const char* caption, const char* key, float x) {
  label(t, std::string(name) + " Label", {0.5f, 0.5f}, {x, 128}, {260, 40}, caption, 26);
  rb::Text& value = label(t, std::string(name) + " Volume", {0.5f, 0.5f}, {x, 80}, {120, 56}, "100", 34);
  value.color = kAccent;
  rb::Button& lower = icon_button(m.kit, t, std::string(name) + " Down", {0.5f, 0.5f}, {x - 120, 80},
                                  icons::Icon::ArrowLeft, 72);
  rb::Button& higher = icon_button(m.kit, t, std::string(name) + " Up", {0.5f, 0.5f}, {x + 120, 80},
                                   icons::Icon::ArrowRight, 72);
  auto& s = value.game_object().add_component<StoredSwitch>();
  s.key = key;
  s.lo = 0;
  s.hi = 100;
  s.fallback = volume_settings::kDefault;
  // Steps of 10 from 0 to 100 give eleven levels. Wrapping is off so that a press at either end
  // does not jump between silence and full volume.
  s.stride = 10;
  s.wrap = false;
  s.label = &value;
  // The listener drops the new value because apply takes no argument, so the same call serves both
  // rows.
  s.on_value.add_listener([](int) { volume_settings::apply(); });
  const rb::Ref<StoredSwitch> ref(&s);
  lower.on_click.add_listener([ref] {
    if (ref) ref->step(-1);
  });
  higher.on_click.add_listener([ref] {
    if (ref) ref->step(1);
  });
}

void drive_keys_block(MenuParts& m, rb::Transform& t, rb::GameObject& page) {
  auto& panel = page.add_component<DriveKeysPanel>();
  const char* const kDirections[4] = {"UP", "DOWN", "LEFT", "RIGHT"};
  for (int p = 0; p < 2; ++p) {
    const float x = p == 0 ? -300.0f : 300.0f;
    const std::string who = "Player " + std::to_string(p + 1);
    label(t, who + " Drive", {0.5f, 0.5f}, {x, 15}, {460, 40}, "PLAYER " + std::to_string(p + 1) + " DRIVES", 26);
    for (int d = 0; d < 4; ++d) {
      // Centres four fields on x, 120 apart: player 1, at -300, gets -480, -360, -240 and -120. At
      // 110 wide they leave gaps of 10.
      const float fx = x + (static_cast<float>(d) - 1.5f) * 120.0f;
      const std::string name = "Drive" + std::to_string(p + 1) + kDirections[d];
      label(t, name + " Label", {0.5f, 0.5f}, {fx, -22}, {110, 30}, kDirections[d], 20);
      rb::InputField& f = rb::ui::make_input_field(t, name, {0.5f, 0.5f}, {fx, -62}, {110, 54}, "", 20);
      f.character_limit = 12;
      // The slots are filled by position, so reordering kDirections would also change which
      // direction each slot stands for.
      panel.fields[p][d] = &f;
    }
  }
  rb::Button& save = menu_button(m.kit, t, "Save Drive", {0.5f, 0.5f}, {0, -148}, {380, 72}, "SAVE DRIVE KEYS", kAccent);
  save.on_click.add_listener([ref = rb::Ref<DriveKeysPanel>(&panel)] {
    if (ref) ref->Save();
  });
  rb::Text& answer = label(t, "Drive Answer", {0.5f, 0.5f}, {0, -230}, {1160, 84}, "", 22);
  answer.color = rb::Color(1, 0.86f, 0.4f, 1);
  panel.message = &answer;
}

}  // namespace

rb::GameObject& make_more_settings(MenuParts& m, rb::GameObject& settings) {
  rb::GameObject& page = sub_screen(m, "More Settings", "MORE SETTINGS");
  rb::Transform& t = page.transform();
  auto* screen = page.get_component<rb::UiScreen>();
  // Back goes to the first settings page, not to the main panel.
  if (rb::Button* back = screen->back_button.get()) {
    // Adding a listener does not replace those already there, so the button is cleared first;
    // otherwise one click would run the old action too.
    back->on_click.remove_all_listeners();
    back->on_click.add_listener([flow = rb::Ref<menu_anim_controller>(m.flow), to = rb::Ref<rb::GameObject>(&settings)] {
      // Despite its name, menu_close is handed the page to go to.
      if (flow && to) flow->menu_close(to.get());
    });
  }
  rb::Button& arenas = arena_switch(m, t);
  volume_row(m, t, "Music", "MUSIC", store_keys::kVolumeMusic, -300);
  volume_row(m, t, "Effects", "EFFECTS", store_keys::kVolumeEffects, 300);
  drive_keys_block(m, t, page);
  screen->first_selected = &arenas;
  return page;
}

}  // namespace content::menu
