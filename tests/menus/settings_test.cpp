/*
 * Runs the menu's key-binding panel, sound switch, hover scaling and pointer picture in small
 * scenes and checks what they leave in the store, the audio listener and the cursor. The two
 * fixtures build their scene in make(), not in SetUp(), so a test can first put values in the
 * store and see how the components start from them. Presses are made by calling the components'
 * own methods, and the results are read back from the store and the widgets. The listener's
 * silence and the cursor are shared by the whole program, so tests end with both back to normal.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/GameNames.h"
#include "menus/MauseCuırsor.h"
#include "menus/chance_keycode.h"
#include "menus/hover_controller.h"
#include "menus/sounds_controller.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/store/Store.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

namespace {

// Wires a chance_keycode to two input fields, a panel and a message line, without the real menu
// scene. A test that needs stored keys must write them before make(), because the component reads
// them or fills in defaults as it starts.
class KeyBinding : public rbtest::EngineTest {
 protected:
  chance_keycode* keys = nullptr;
  rb::InputField *f1 = nullptr, *f2 = nullptr;
  rb::Text* message = nullptr;
  rb::GameObject* panel = nullptr;

  void make() {
    auto& canvas = rb::ui::make_canvas("Menu");
    panel = &rb::ui::make_stretched(canvas.transform(), "Settings");
    f1 = &rb::ui::make_input_field(panel->transform(), "Fire1", {0.5f, 0.5f}, {0, 100}, {200, 60}, "");
    f2 = &rb::ui::make_input_field(panel->transform(), "Fire2", {0.5f, 0.5f}, {0, 0}, {200, 60}, "");
    message = &rb::ui::make_text(panel->transform(), "Answer", {0.5f, 0.5f}, {0, -100}, {900, 60}, "");
    auto& o = rb::GameObject::create("Keys");
    // Kept inactive while its pointers are set, so the component cannot wake before its fields,
    // panel and message are in place. Activating it and running one frame then lets it read the
    // store and fill the placeholders.
    o.set_active(false);
    keys = &o.add_component<chance_keycode>();
    keys->fire1_text = f1;
    keys->fire2_text = f2;
    keys->settings_panel = panel;
    keys->message = message;
    o.set_active(true);
    step();
  }
  std::string stored(const char* k) { return rb::Store::get_string(k); }
};

TEST_F(KeyBinding, FreshStoreGetsTheDefaultsAndTheHintsShowThem) {
  make();
  EXPECT_EQ(stored(store_keys::kFire1), "Q");
  EXPECT_EQ(stored(store_keys::kFire2), "Space");
  EXPECT_EQ(keys->fire1_keycode, rb::KeyCode::Q);
  EXPECT_EQ(keys->fire2_keycode, rb::KeyCode::Space);
  EXPECT_EQ(f1->placeholder->text, "Q");
  EXPECT_EQ(f2->placeholder->text, "Space");
  // make() creates the panel active, so it is the component's start that hides it; open_setting()
  // brings it back.
  EXPECT_FALSE(panel->active_self());
  keys->open_setting();
  EXPECT_TRUE(panel->active_self());
}

TEST_F(KeyBinding, StoredKeysAreKeptAtStart) {
  // Only the first key is stored, which shows that each key gets its default on its own: F2 stays
  // while the missing second key becomes Space.
  rb::Store::set_string(store_keys::kFire1, "F2");
  make();
  EXPECT_EQ(stored(store_keys::kFire1), "F2");
  EXPECT_EQ(keys->fire1_keycode, rb::KeyCode::F2);
  EXPECT_EQ(stored(store_keys::kFire2), "Space");
}

// What the two fields hold when Save is pressed, and what is then stored;
// a refused name keeps the stored key and the panel says why.
TEST_F(KeyBinding, SaveUpperCasesKeepsEmptyAndRefusesNonKeys) {
  // Each field is judged by itself. With "w" and "enter", W is stored for player 1 although player
  // 2's name is refused and Space stays.
  const struct {
    const char *typed1, *typed2, *want1, *want2;
    const char* because;  // what the panel says about a refusal; "" for none
  } cases[] = {
      {"f2", "k", "F2", "K", ""},
      {"", "", "Q", "Space", ""},
      {"", "j", "Q", "J", ""},
      {"space", "", "Q", "Space", "\"SPACE\" is not a key: Player 1 keeps Q"},
      {"w", "enter", "W", "Space", "\"ENTER\" is not a key: Player 2 keeps Space"},
      {"q ", "", "Q", "Space", "is not a key"},  // a trailing space names no key
      {"p", "f11", "P", "F11", ""},  // keys of the program's shortcuts too: they give way in a match
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed1) + " / " + c.typed2);
    // Starts afresh for each row. The first row stores F2 and K, while the second leaves both
    // fields empty and expects Q and Space, so keys left over from the row before would break it.
    SetUp();
    make();
    f1->set_text(c.typed1);
    f2->set_text(c.typed2);
    keys->Save();
    EXPECT_EQ(stored(store_keys::kFire1), c.want1);
    EXPECT_EQ(stored(store_keys::kFire2), c.want2);
    // An empty `because` means no refusal, and then the whole message must match. A refusal is
    // looked for as a part of the text, so a row can give just the piece it cares about.
    if (*c.because) EXPECT_NE(message->text.find(c.because), std::string::npos) << message->text;
    else EXPECT_EQ(message->text, "Keys saved");
    // The fields clear and show what is stored now; this panel's own keys
    // stay as they were read at start.
    EXPECT_EQ(f1->text(), "");
    EXPECT_EQ(f1->placeholder->text, c.want1);
    EXPECT_EQ(keys->fire1_key, "Q");
  }
  // The message still standing is the last row's; a tenth of a second past its time it must be
  // gone.
  step_seconds(chance_keycode::kMessageSeconds + 0.1);
  EXPECT_TRUE(message->text.empty());
}

// Empty fields keep keys chosen earlier, not the defaults.
TEST_F(KeyBinding, EmptyFieldsKeepKeysStoredEarlier) {
  rb::Store::set_string(store_keys::kFire1, "F2");
  rb::Store::set_string(store_keys::kFire2, "K");
  make();
  keys->Save();
  EXPECT_EQ(stored(store_keys::kFire1), "F2");
  EXPECT_EQ(stored(store_keys::kFire2), "K");
}

// An empty field with its key missing from the store falls back to the default.
TEST_F(KeyBinding, EmptyFieldWithNoStoredKeyTakesTheDefault) {
  make();
  // Deleted after make(), because the start would have written the default back. This way Save
  // itself meets the missing key.
  rb::Store::delete_key(store_keys::kFire2);
  keys->Save();
  EXPECT_EQ(stored(store_keys::kFire2), "Space");
}

// Gives the switch one music source and one icon. The switch must be the only thing that starts or
// stops the music, so that is_playing() tells what the switch did.
class SoundSwitch : public rbtest::EngineTest {
 protected:
  sounds_controller* sw = nullptr;
  rb::AudioSource* music = nullptr;
  rb::Image* icon = nullptr;
  // Two blank sprites are enough, as the tests compare the pointers and not the pictures.
  rb::SpritePtr on = std::make_shared<rb::Sprite>(), off = std::make_shared<rb::Sprite>();

  void make() {
    auto& m = rb::GameObject::create("Music");
    music = &m.add_component<rb::AudioSource>();
    // With play on awake left on, the music could start without the switch and the checks would
    // prove nothing.
    music->set_play_on_awake(false);
    music->set_loop(true);
    // 4800 samples at 48000 a second last no more than a tenth of a second, so without looping the
    // tune could end by itself and look as if it had been switched off.
    music->set_clip(std::make_shared<rb::AudioClip>("tune", 48000, std::vector<float>(4800, 0.1f)));
    auto& canvas = rb::ui::make_canvas("Menu");
    icon = &rb::ui::make_image(canvas.transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {50, 50});
    sw = &rb::GameObject::create("Switch").add_component<sounds_controller>();
    sw->sounds.push_back(rb::Ref<rb::AudioSource>(music));
    sw->sounds_image.push_back(rb::Ref<rb::Image>(icon));
    sw->sound_open = on;
    sw->sound_close = off;
    step();
  }
};

TEST_F(SoundSwitch, StartsOnWithNothingStoredAndTwoPressesComeBack) {
  rb::EventLog::capture(true);
  make();
  EXPECT_TRUE(sw->is_open());
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(icon->override_sprite, on);
  // Starting with nothing stored must not write the default; the key appears with the first press.
  // It holds the closed state, so 1 is sound off and 0 is sound on.
  EXPECT_FALSE(rb::Store::has_key(store_keys::kSoundsClose));
  EXPECT_FALSE(rb::AudioListener::silenced());

  sw->oc_sounds();
  EXPECT_FALSE(music->is_playing());
  EXPECT_FALSE(music->enabled());
  EXPECT_EQ(icon->override_sprite, off);
  EXPECT_EQ(rb::Store::get_int(store_keys::kSoundsClose), 1);
  EXPECT_TRUE(rb::AudioListener::silenced()) << "SOUND off silences every source, not only the music";
  sw->oc_sounds();
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(icon->override_sprite, on);
  EXPECT_EQ(rb::Store::get_int(store_keys::kSoundsClose), 0);
  EXPECT_FALSE(rb::AudioListener::silenced());

  int settings = 0;
  for (const auto& e : rb::EventLog::captured())
    if (e["event"] == "setting" && e["key"] == store_keys::kSoundsClose) ++settings;
  // One event for each press. A third would mean that the start had announced a setting too.
  EXPECT_EQ(settings, 2);
  rb::EventLog::capture(false);
}

TEST_F(SoundSwitch, StoredOffKeepsTheMusicStopped) {
  rb::Store::set_int(store_keys::kSoundsClose, 1);
  make();
  EXPECT_FALSE(sw->is_open());
  EXPECT_FALSE(music->is_playing());
  EXPECT_EQ(icon->override_sprite, off);
  EXPECT_TRUE(rb::AudioListener::silenced());
  // Some more frames, in case something starts the music after the first one.
  step(10);
  EXPECT_FALSE(music->is_playing());
  // The silence outlives this scene, so it is lifted by hand for the tests that follow.
  rb::AudioListener::set_silenced(false);
}

// What the program does at start, before any scene: the stored choice.
TEST_F(SoundSwitch, TheStoredChoiceSilencesTheGameBeforeAnyScene) {
  // Any value but 0 counts as off, hence the 7. The list ends on 1 so that the sound is off when
  // the key is deleted below, and the last check sees it come back on.
  for (int stored : {1, 0, 7, 1}) {
    rb::Store::set_int(store_keys::kSoundsClose, stored);
    sounds_controller::apply_stored_setting();
    EXPECT_EQ(rb::AudioListener::silenced(), stored != 0) << stored;
  }
  rb::Store::delete_key(store_keys::kSoundsClose);
  sounds_controller::apply_stored_setting();
  EXPECT_FALSE(rb::AudioListener::silenced()) << "nothing stored: sound on";
}

// Hover grows the element, leaving gives scale 1 whatever it was before;
// the pointer picture comes and goes with the mouse, not with the focus.
TEST(MenuFeedback, HoverScaleAndPointerPicture) {
  // A plain TEST has no fixture to clear the engine, so it does so itself at both ends.
  rb::Engine::reset();
  auto& canvas = rb::ui::make_canvas("Menu");
  rb::Button& b = rb::ui::make_button(canvas.transform(), "Button", {0.5f, 0.5f}, {0, 0}, {100, 50}, "GO");
  // An odd starting size tells a reset to 1 from a return to the size before the hover.
  b.transform().set_local_scale(rb::Vec3(0.7f));
  auto& hover = b.game_object().add_component<hover_controller>();
  auto& cursor = b.game_object().add_component<MauseCuırsor>();
  const rb::SpritePtr picture = rb::Sprite::whole(rb::Texture::make(8, 8));
  cursor.hover_cursor = picture;
  rb::Engine::run_frame(1.0 / 60);

  rb::PointerEventData mouse;
  // The pointer id is what the cursor component goes by: -1 is the mouse here, and kFocusPointer
  // below is keyboard focus.
  mouse.pointer_id = -1;
  hover.hover();
  EXPECT_EQ(b.transform().local_scale(), rb::Vec3(1.1f));
  hover.end_hover();
  EXPECT_EQ(b.transform().local_scale(), rb::Vec3(1));
  // Hidden while grown, it comes back at its normal size.
  hover.hover();
  // No end_hover() comes when an element is hidden under the pointer, so hiding or showing it has
  // to undo the growth.
  b.game_object().set_active(false);
  b.game_object().set_active(true);
  EXPECT_EQ(b.transform().local_scale(), rb::Vec3(1));

  cursor.OnPointerEnterDelegate(mouse);
  EXPECT_EQ(rb::Cursor::current(), picture);
  cursor.OnPointerExitDelegate(mouse);
  EXPECT_EQ(rb::Cursor::current(), nullptr);
  rb::PointerEventData focus;
  focus.pointer_id = rb::FocusNavigator::kFocusPointer;
  cursor.OnPointerEnterDelegate(focus);
  EXPECT_EQ(rb::Cursor::current(), nullptr);
  // Hidden while the pointer is over it: the system pointer comes back.
  cursor.OnPointerEnterDelegate(mouse);
  b.game_object().set_active(false);
  EXPECT_EQ(rb::Cursor::current(), nullptr);
  rb::Engine::reset();
}

}  // namespace
