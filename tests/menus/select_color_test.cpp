#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena/LevelChanger.h"
#include "common/GameNames.h"
#include "menus/menu_anim_controller.h"
#include "menus/select_color.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

rb::Color shade(int i) { return rb::Color(static_cast<float>(i) / 16.0f, 0.5f, 1 - static_cast<float>(i) / 16.0f, 1); }

class SelectColor : public rbtest::EngineTest {
 protected:
  select_color* sc = nullptr;
  LevelChanger* load = nullptr;
  menu_anim_controller* flow = nullptr;
  rb::GameObject *p1 = nullptr, *p2 = nullptr, *ai = nullptr, *hidden_gun = nullptr;
  rb::Text* warning = nullptr;

  rb::GameObject& model(const char* name) {
    auto& o = rb::GameObject::create(name);
    o.add_component<rb::MeshRenderer>();
    rb::GameObject& child = rb::GameObject::create("Barrel", &o.transform());
    child.add_component<rb::MeshRenderer>();
    return o;
  }
  static rb::Color colour_of(rb::GameObject& o) { return o.get_component<rb::MeshRenderer>()->material()->color; }

  void make(int palette_size = 16) {
    auto& o = rb::GameObject::create("Colours");
    sc = &o.add_component<select_color>();
    for (int i = 0; i < palette_size; ++i) sc->colors.push_back(shade(i));
    p1 = &model("P1");
    p2 = &model("P2");
    ai = &model("AI");
    hidden_gun = &rb::GameObject::create("Hidden Gun", &ai->transform());
    hidden_gun->add_component<rb::MeshRenderer>();
    hidden_gun->set_active(false);
    sc->player1 = p1;
    sc->player2 = p2;
    sc->AI_player = ai;
    warning = &rb::GameObject::create("Warning").add_component<rb::Text>();
    sc->some_color = warning;
    auto& fade = rb::GameObject::create("Fade");
    load = &fade.add_component<LevelChanger>();
    auto& anim = fade.add_component<rb::Animator>();
    anim.add_state("Clear", std::make_shared<rb::AnimationClip>("Clear"));
    anim.set_default_state("Clear");
    load->animator = &anim;
    sc->load = load;
    flow = &rb::GameObject::create("Flow").add_component<menu_anim_controller>();
    flow->p2_main_play_up = &rb::GameObject::create("Up").add_component<rb::Animator>();
    flow->p2_main_play_down = &rb::GameObject::create("Down").add_component<rb::Animator>();
    sc->menu_amim = flow;
    step();
  }
  std::string stored(const char* key) { return rb::Store::get_string(key); }
};

// Opening the screen paints entries 12 and 13 whatever was stored, writes
// player 1's colour at once and leaves player 2's alone.
TEST_F(SelectColor, StartPaintsTwelveAndThirteenAndStoresPlayerOne) {
  rb::Store::set_string(store_keys::kP1Color, "00FF00");
  rb::Store::set_string(store_keys::kP2Color, "ABCDEF");
  make();
  EXPECT_EQ(sc->p1_count, 12);
  EXPECT_EQ(sc->p2_count, 13);
  EXPECT_EQ(stored(store_keys::kP1Color), rb::to_html_rgb(shade(12)));
  EXPECT_EQ(stored(store_keys::kP2Color), "ABCDEF");
  EXPECT_EQ(colour_of(*p1), shade(12));
  EXPECT_EQ(colour_of(*p2), shade(13));
  EXPECT_EQ(colour_of(*ai), shade(12));
  // Hidden parts are painted too, so a gun model shown later matches.
  EXPECT_EQ(colour_of(*hidden_gun), shade(12));
  EXPECT_FALSE(warning->game_object().active_self());
  EXPECT_TRUE(sc->first);
  EXPECT_EQ(rb::Time::time_scale(), 1);
}

// Stepping wraps at both ends; player 1's steps repaint the one-player
// preview too, player 2's only its own.
TEST_F(SelectColor, SteppingWrapsAndRepaints) {
  make(14);
  const struct {
    int from;
    bool right;
    int to;
  } steps[] = {{0, false, 13}, {13, true, 0}, {5, true, 6}, {5, false, 4}, {-3, false, 13}, {20, true, 0}};
  for (const auto& s : steps) {
    sc->p1_count = s.from;
    s.right ? sc->p1_right() : sc->p1_left();
    EXPECT_EQ(sc->p1_count, s.to) << s.from << (s.right ? " right" : " left");
    EXPECT_EQ(colour_of(*p1), shade(s.to));
    EXPECT_EQ(colour_of(*ai), shade(s.to));
    sc->p2_count = s.from;
    s.right ? sc->p2_right() : sc->p2_left();
    EXPECT_EQ(sc->p2_count, s.to);
    EXPECT_EQ(colour_of(*p2), shade(s.to));
  }
  sc->p2_right();
  EXPECT_EQ(colour_of(*ai), shade(0));  // still player 1's last colour
}

// Same index: both colours written, warning for 3 s from the first refused
// press however often it is pressed again, nothing loads. Then a different
// index starts the duel and its start animation.
TEST_F(SelectColor, SameColourIsRefusedThenADifferentOneStarts) {
  make();
  sc->p2_left();  // 12, as player 1
  sc->save_color(false);
  EXPECT_EQ(stored(store_keys::kP1Color), rb::to_html_rgb(shade(12)));
  EXPECT_EQ(stored(store_keys::kP2Color), rb::to_html_rgb(shade(12)));
  EXPECT_TRUE(warning->game_object().active_self());
  EXPECT_EQ(load->level_name, "");
  step_seconds(2);
  sc->save_color(false);
  step_seconds(1.1);
  EXPECT_FALSE(warning->game_object().active_self());
  EXPECT_FALSE(flow->p2_main_play_up->enabled());

  sc->p2_right();
  sc->save_color(false);
  EXPECT_EQ(load->level_name, scene_names::kTwoPlayer);
  EXPECT_EQ(stored(store_keys::kP2Color), rb::to_html_rgb(shade(13)));
  EXPECT_TRUE(flow->p2_main_play_up->enabled());
  EXPECT_TRUE(flow->p2_main_play_down->enabled());
}

// Two indices holding the same colour are two colours as far as the
// screen is concerned.
TEST_F(SelectColor, EqualEntriesAtDifferentIndicesAreAccepted) {
  make();
  sc->colors[13] = sc->colors[12];
  sc->save_color(false);
  EXPECT_EQ(load->level_name, scene_names::kTwoPlayer);
}

// One player: the computer's colour is drawn anew each press and is never
// player 1's index, whatever the seed.
TEST_F(SelectColor, ComputerNeverGetsPlayerOnesIndex) {
  make(14);
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    rb::Random::seed(seed);
    sc->p1_count = static_cast<int>(seed % 14);
    sc->save_color(true);
    ASSERT_NE(sc->random_color, sc->p1_count) << "seed " << seed;
    ASSERT_GE(sc->random_color, 0);
    ASSERT_LT(sc->random_color, 14);
    EXPECT_EQ(stored(store_keys::kP2Color), rb::to_html_rgb(shade(sc->random_color)));
    EXPECT_EQ(stored(store_keys::kP1Color), rb::to_html_rgb(shade(sc->p1_count)));
  }
  EXPECT_EQ(load->level_name, scene_names::kOnePlayer);
}

}  // namespace
