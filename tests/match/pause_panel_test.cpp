// The pause panel in the real duel scene: pausing freezes time, shots, the
// tanks' sounds and their fire and the winner screen, and resuming puts back
// exactly what was shown; the keys, the focus and the panel's buttons.
#include <gtest/gtest.h>

#include <functional>

#include "common/GameNames.h"
#include "common/TankBrain.h"
#include "match/DuelScene.h"
#include "match/pause_controller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/GamepadButton.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"
#include "tank/TankMovement.h"

namespace {

using Complete::GameManager;

class PausePanelTest : public rbtest::DuelSceneTest {
 protected:
  void SetUp() override {
    DuelSceneTest::SetUp();
    pause = rb::GameObject::find_object_of_type<pause_controller>();
    ASSERT_NE(pause, nullptr);
  }
  bool panel_shown() const { return shown(pause->mobile_pause_panel); }
  rb::GameObject& fire(int i) { return *tank(i).get_component<Complete::TankHealth>()->fire; }
  rb::AudioSource& engine(int i) { return *tank(i).get_component<Complete::TankMovement>()->m_MovementAudio; }
  static size_t shells() { return GameManager::bullet_parent->child_count(); }
  int count(const char* event) const { return static_cast<int>(events(event).size()); }
  // The window rectangle's middle of a button the named screen announced.
  rb::Vec2 button_of(const std::string& screen, const std::string& button) const {
    for (auto& e : events("menu_screen"))
      if (e["name"] == screen)
        for (auto& b : e["buttons"])
          if (b["name"] == button)
            return rb::Vec2(b["x"].get<float>() + b["w"].get<float>() / 2, b["y"].get<float>() + b["h"].get<float>() / 2);
    ADD_FAILURE() << screen << " announced no " << button;
    return rb::Vec2(0);
  }
  // Decides the match for player 1 and waits for the winner screen; the
  // advert that opens over it is closed with Escape.
  void reach_winner_screen() {
    step_seconds(3.2);
    tank(1).set_active(false);
    step_seconds(3.6);
    ASSERT_TRUE(shown(gm->winner_canvas));
    ASSERT_TRUE(rb::Ads::showing());
    tap(rb::KeyCode::Escape);
    ASSERT_FALSE(rb::Ads::showing());
  }

  pause_controller* pause = nullptr;
};

TEST_F(PausePanelTest, PausingFreezesTheMatchAndResumingPutsBackWhatWasShown) {
  step_seconds(3.2);  // the round is under way
  ASSERT_EQ(rb::Time::time_scale(), 1);
  fire(0).set_active(true);  // tank 1 burns, tank 2 does not
  ASSERT_TRUE(engine(0).is_playing() && engine(1).is_playing());
  tap(rb::KeyCode::Q);  // a shell in flight
  step(3);
  ASSERT_EQ(shells(), 1u);
  // A handle, not a reference: once time runs again the shell may end.
  rb::Ref<rb::Transform> shell = &GameManager::bullet_parent->child(0);

  tap(rb::KeyCode::Escape);
  const rb::Vec3 shell_at = shell->position();
  EXPECT_EQ(count("paused"), 1);
  EXPECT_TRUE(pause->open);
  EXPECT_EQ(rb::Time::time_scale(), 0);
  EXPECT_TRUE(panel_shown());
  EXPECT_FALSE(fire(0).active_self());
  EXPECT_FALSE(engine(0).is_playing() || engine(1).is_playing()) << "the tanks fall silent";

  const double now = rb::Time::time();
  const int round = gm->m_RoundNumber;
  step_seconds(2);
  EXPECT_EQ(rb::Time::time(), now) << "no game time passes";
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->position(), shell_at) << "the shell hangs where it was";
  EXPECT_EQ(gm->m_RoundNumber, round);
  EXPECT_EQ(pause->mobile_up->transform().local_position().y, 0) << "the halves slid in on real time";
  EXPECT_EQ(pause->mobile_down->transform().local_position().y, 0);

  // Escape now presses the panel's RESUME, and only that: one toggle.
  tap(rb::KeyCode::Escape);
  EXPECT_EQ(count("resumed"), 1);
  EXPECT_FALSE(pause->open);
  EXPECT_EQ(rb::Time::time_scale(), 1);
  EXPECT_TRUE(fire(0).active_self()) << "what burned burns again";
  EXPECT_FALSE(fire(1).active_self()) << "what did not stays out";
  EXPECT_TRUE(engine(0).is_playing() && engine(1).is_playing());
  EXPECT_TRUE(panel_shown()) << "it slides out first";
  step(2);
  ASSERT_TRUE(shell);
  EXPECT_NE(shell->position(), shell_at) << "the shell flies on";
  step_seconds(0.6);
  EXPECT_FALSE(panel_shown());
}

TEST_F(PausePanelTest, AFrozenMatchTakesNoShot) {
  step_seconds(3.2);
  tap(rb::KeyCode::Escape);
  ASSERT_TRUE(pause->open);
  const int shots = count("shot");
  tap(rb::KeyCode::Q);
  frames_.keys.push_back({rb::KeyCode::Q, true});
  step_seconds(1);
  frames_.keys.push_back({rb::KeyCode::Q, false});
  step();
  EXPECT_EQ(count("shot"), shots);
  EXPECT_EQ(shells(), 0u);
  tap(rb::KeyCode::Escape);
  tap(rb::KeyCode::Q);
  EXPECT_EQ(count("shot"), shots + 1) << "and fires again once it runs";
}

TEST_F(PausePanelTest, TheWinnerScreenHidesWhilePausedAndItsMusicFollowsTheSoundSetting) {
  for (int sounds_close : {0, 1}) {
    SCOPED_TRACE(sounds_close);
    TearDown();
    SetUp();
    rb::Store::set_int(store_keys::kSoundsClose, sounds_close);
    reach_winner_screen();
    auto* music = gm->winner_canvas->get_component<rb::AudioSource>();
    EXPECT_EQ(music->is_playing(), sounds_close == 0);

    tap(rb::KeyCode::P);
    ASSERT_TRUE(pause->open) << "the keys pause on the winner screen too";
    EXPECT_FALSE(shown(gm->winner_canvas));
    EXPECT_FALSE(music->is_playing());
    step_seconds(1);
    tap(rb::KeyCode::P);
    EXPECT_FALSE(pause->open);
    EXPECT_TRUE(shown(gm->winner_canvas));
    EXPECT_EQ(music->is_playing(), sounds_close == 0);
  }
}

TEST_F(PausePanelTest, EscapePAndAPadsStartEachOpenAndClose) {
  step_seconds(3.2);
  auto start = [this](int pad) {
    rb::GamepadState s;
    s.connected = true;
    s.buttons[static_cast<size_t>(rb::GamepadButton::Start)] = true;
    rb::Input::set_gamepad(pad, s);
    step();
    s.buttons[static_cast<size_t>(rb::GamepadButton::Start)] = false;
    rb::Input::set_gamepad(pad, s);
    step();
  };
  const std::function<void()> ways[] = {[this] { tap(rb::KeyCode::Escape); }, [this] { tap(rb::KeyCode::P); },
                                        [&] { start(0); }, [&] { start(1); }};
  for (const auto& press : ways) {
    press();
    EXPECT_TRUE(pause->open);
    press();
    EXPECT_FALSE(pause->open);
  }
  EXPECT_EQ(count("paused"), 4);
  EXPECT_EQ(count("resumed"), 4);
}

// Pad A on RESUME resumes the match and nothing else: the same press is no
// shot, however long it is held; let go and pressed again it fires.
TEST_F(PausePanelTest, PadAOnResumeIsNoShot) {
  step_seconds(3.5);
  for (int pad : {0, 1}) {
    SCOPED_TRACE(pad);
    rb::GamepadState s;
    s.connected = true;
    rb::Input::set_gamepad(pad, s);
    step_seconds(1);  // any shell in the air lands; the magazine refills
    tap(rb::KeyCode::Escape);
    step_seconds(0.5);
    ASSERT_TRUE(pause->open);
    const size_t shots_before = events("shot").size();
    s.buttons[static_cast<size_t>(rb::GamepadButton::A)] = true;
    rb::Input::set_gamepad(pad, s);
    step(30);
    EXPECT_FALSE(pause->open);
    EXPECT_EQ(events("shot").size(), shots_before) << "the press that resumed fired";
    s.buttons[static_cast<size_t>(rb::GamepadButton::A)] = false;
    rb::Input::set_gamepad(pad, s);
    step();
    s.buttons[static_cast<size_t>(rb::GamepadButton::A)] = true;
    rb::Input::set_gamepad(pad, s);
    step(2);
    ASSERT_EQ(events("shot").size(), shots_before + 1) << "a fresh press fires";
    EXPECT_EQ(events("shot").back()["player"], pad + 1);
    s.buttons[static_cast<size_t>(rb::GamepadButton::A)] = false;
    rb::Input::set_gamepad(pad, s);
    step();
  }
}

// A player may fire with P or F11: in the match those keys fire and the
// program's own shortcuts on them give way; Escape still pauses. Back on
// the default keys, P pauses again.
TEST_F(PausePanelTest, AFireKeyOnPOrF11FiresInsteadOfPausing) {
  const auto load = [this](const char* fire1, const char* fire2) {
    rb::Store::set_string(store_keys::kFire1, fire1);
    rb::Store::set_string(store_keys::kFire2, fire2);
    rb::SceneManager::load_now("2Player");
    step(2);
    gm = Complete::GameManager::manager.get();
    pause = rb::GameObject::find_object_of_type<pause_controller>();
    ASSERT_NE(pause, nullptr);
    step_seconds(3.2);
  };
  const auto shots_of = [this](int player) {
    int n = 0;
    for (auto& e : events("shot")) n += e["player"] == player;
    return n;
  };
  load("P", "F11");
  EXPECT_TRUE(rb::Input::key_claimed(rb::KeyCode::P));
  EXPECT_TRUE(rb::Input::key_claimed(rb::KeyCode::F11)) << "the window leaves full screen alone";
  tap(rb::KeyCode::P);
  EXPECT_FALSE(pause->open);
  EXPECT_EQ(shots_of(1), 1);
  tap(rb::KeyCode::F11);
  EXPECT_EQ(shots_of(2), 1);
  tap(rb::KeyCode::Escape);
  EXPECT_TRUE(pause->open);
  const auto hint = [] { return rb::GameObject::find("Hint")->get_component<rb::Text>()->text; };
  EXPECT_EQ(hint().rfind("ESC resumes", 0), 0u) << "P is not offered: it fires";

  load("Q", "Space");
  EXPECT_FALSE(rb::Input::key_claimed(rb::KeyCode::P)) << "the last match's keys are given back";
  EXPECT_FALSE(rb::Input::key_claimed(rb::KeyCode::F11));
  tap(rb::KeyCode::P);
  EXPECT_TRUE(pause->open);
  EXPECT_EQ(hint().rfind("ESC or P resumes", 0), 0u);
}

TEST_F(PausePanelTest, LosingTheFocusPausesAndGettingItBackDoesNot) {
  step_seconds(3.2);
  set_focus(false);
  EXPECT_TRUE(pause->open);
  set_focus(true);
  EXPECT_TRUE(pause->open) << "the player resumes when ready";
  set_focus(false);
  EXPECT_TRUE(pause->open) << "an open panel stays open";
  EXPECT_EQ(count("paused"), 1);
}

TEST_F(PausePanelTest, KeysMeantForAnAdvertDoNotPause) {
  step_seconds(3.2);
  tank(1).set_active(false);
  step_seconds(3.6);
  ASSERT_TRUE(rb::Ads::showing());
  tap(rb::KeyCode::P);
  set_focus(false);
  EXPECT_FALSE(pause->open);
  tap(rb::KeyCode::Escape);  // closes the advert, and only that
  EXPECT_FALSE(rb::Ads::showing());
  EXPECT_FALSE(pause->open);
}

TEST_F(PausePanelTest, HoldingSpaceOnThePanelPlaysTheMatchAgainAtOnce) {
  step_seconds(3.2);
  tap(rb::KeyCode::Escape);
  ASSERT_TRUE(pause->open);
  const int loads = count("scene_loaded");
  frames_.keys.push_back({rb::KeyCode::Space, true});
  step(2);
  frames_.keys.push_back({rb::KeyCode::Space, false});
  step(2);
  ASSERT_GT(count("scene_loaded"), loads);
  EXPECT_EQ(rb::SceneManager::active_scene_name(), "2Player");
  EXPECT_EQ(rb::Time::time_scale(), 1) << "the new match's panel lets time run";
  EXPECT_EQ(count("resumed"), 0) << "Space pressed no button of the panel";
}

TEST_F(PausePanelTest, MenuAndRestartButtonsLeaveTheMatchWithTimeRunning) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"MENU", "MobilMenu"}, Case{"RESTART", "2Player"}}) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    step_seconds(3.2);
    tap(rb::KeyCode::Escape);
    step_seconds(0.5);  // the panel has slid in and said where its buttons are
    click_at(button_of("pause", c.button));
    EXPECT_EQ(rb::Time::time_scale(), 1);
    const int loads = count("scene_loaded");
    step_seconds(2);
    ASSERT_GT(count("scene_loaded"), loads);
    EXPECT_EQ(rb::SceneManager::active_scene_name(), c.scene);
  }
}

// Single player: only the player's fire is hidden and put back, and the
// second engine to fall silent is the one of the computer tank p2 names.
class SinglePlayerPauseTest : public PausePanelTest {
 protected:
  SinglePlayerPauseTest() { scene_name = "1Player"; }
};

TEST_F(SinglePlayerPauseTest, ThePlayersFireAndTheNamedComputerTanksEngine) {
  ASSERT_TRUE(gm->AI);
  step_seconds(3.2);
  fire(0).set_active(true);
  fire(1).set_active(true);  // a burning computer tank is none of the panel's business
  auto* brain = GameManager::p2->get_component<TankBrain>();
  ASSERT_TRUE(brain && brain->movement_sounds);
  tap(rb::KeyCode::Escape);
  ASSERT_TRUE(pause->open);
  EXPECT_EQ(pause->p2.get(), brain->movement_sounds.get());
  EXPECT_FALSE(fire(0).active_self());
  EXPECT_TRUE(fire(1).active_self());
  tap(rb::KeyCode::Escape);
  EXPECT_TRUE(fire(0).active_self());
  EXPECT_TRUE(fire(1).active_self());
}

}  // namespace
