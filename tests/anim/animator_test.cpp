#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

// What a fade's end event calls: a component's own method.
class Loader : public Component {
 public:
  std::vector<double> calls;  // unscaled time of each call
  void on_fade_complete() { calls.push_back(Time::unscaled_time()); }
};

ClipPtr slide(float length) {
  auto c = std::make_shared<AnimationClip>("slide");
  c->position({{0, Vec3(0)}, {length, Vec3(100, 0, 0)}}, "", Ease::Linear);
  return c;
}

}  // namespace

class Anim : public rbtest::EngineTest {
 protected:
  GameObject* obj = nullptr;
  Animator* anim = nullptr;
  Loader* loader = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    obj = &GameObject::create("Fade");
    loader = &obj->add_component<Loader>();
    anim = &obj->add_component<Animator>();
  }
};

// An event at 0.5 s fires once, on the first frame whose time reaches it,
// and never again while the clip rests at its end; in unscaled mode the
// same holds with the game paused, while a normal animator stands still.
TEST_F(Anim, EventFiresOnceAtItsTimeAlsoUnscaledWhilePaused) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "unscaled at time scale 0" : "scaled");
    Engine::reset();
    SetUp();
    auto clip = slide(1.0f);
    clip->add_event(0.5f, [l = loader] { l->on_fade_complete(); });
    anim->add_state("fade_out", clip);
    anim->update_mode = unscaled ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
    Time::set_time_scale(unscaled ? 0.0f : 1.0f);
    anim->set_enabled(false);
    anim->set_enabled(true);  // starts its default state from the beginning
    const double start = Time::unscaled_time();
    step(29);  // 29 frames of 1/60 s: just short of 0.5 s
    EXPECT_TRUE(loader->calls.empty());
    step(1);
    ASSERT_EQ(loader->calls.size(), 1u);
    EXPECT_NEAR(loader->calls[0] - start, 0.5, 1e-6);
    EXPECT_NEAR(obj->transform().local_position().x, 50, 0.01f);
    step(120);
    EXPECT_EQ(loader->calls.size(), 1u);
    EXPECT_NEAR(obj->transform().local_position().x, 100, 1e-4f);
    Time::set_time_scale(1);
  }
  // A normal animator makes no progress while paused.
  Engine::reset();
  SetUp();
  anim->add_state("slide", slide(1.0f));
  anim->set_enabled(false);
  anim->set_enabled(true);
  Time::set_time_scale(0);
  step(30);
  EXPECT_EQ(obj->transform().local_position().x, 0);
  Time::set_time_scale(1);
}

// One shared clip whose event names a component method reaches the
// component on whichever object plays it.
TEST_F(Anim, SharedClipEventCallsTheMethodOfThePlayingObject) {
  auto fade = std::make_shared<AnimationClip>("fade");
  fade->min_length = 0.2f;
  fade->add_event(0.2f, &Loader::on_fade_complete);
  anim->add_state("fade", fade);
  GameObject& other = GameObject::create("OtherFade");
  auto& other_loader = other.add_component<Loader>();
  other.add_component<Animator>().add_state("fade", fade);
  GameObject& bare = GameObject::create("NoLoader");
  bare.add_component<Animator>().add_state("fade", fade);  // nothing to call: no harm
  step(15);
  EXPECT_EQ(loader->calls.size(), 1u);
  EXPECT_EQ(other_loader.calls.size(), 1u);
}

// Enabling starts the default state from its beginning, whatever played
// before; a disabled animator does not move.
TEST_F(Anim, EnablingRestartsTheDefaultState) {
  auto open = slide(1.0f);
  auto close = std::make_shared<AnimationClip>("close");
  close->position({{0, Vec3(100, 0, 0)}, {1, Vec3(0)}}, "", Ease::Linear);
  anim->add_state("open", open);
  anim->add_state("close", close);
  EXPECT_EQ(anim->default_state(), "open");  // the first state added
  step(30);
  anim->play("close");
  step(30);
  EXPECT_EQ(anim->current_state(), "close");
  EXPECT_NEAR(obj->transform().local_position().x, 50, 0.01f);
  anim->set_enabled(false);
  step(30);
  EXPECT_NEAR(obj->transform().local_position().x, 50, 0.01f);
  anim->set_enabled(true);
  EXPECT_EQ(anim->current_state(), "open");
  EXPECT_EQ(anim->state_time(), 0);
  EXPECT_EQ(obj->transform().local_position().x, 0);  // the first key shows at once
  // Deactivating and activating the object restarts it too.
  step(30);
  obj->set_active(false);
  obj->set_active(true);
  EXPECT_EQ(anim->state_time(), 0);
}

// Triggers take their transition; a trigger with no transition from here
// waits; unknown states and triggers are logged once each and ignored.
TEST_F(Anim, TriggersAndUnknownNames) {
  anim->add_state("idle", slide(1.0f));
  anim->add_state("fade", slide(0.5f)).next = "black";
  anim->add_state("black", nullptr);
  anim->add_transition("idle", "FadeOut", "fade");
  step();
  anim->set_trigger("FadeOut");
  step();
  EXPECT_EQ(anim->current_state(), "fade");
  step(40);  // past the fade's end: it moves on by itself
  EXPECT_EQ(anim->current_state(), "black");
  anim->set_trigger("FadeOut");  // no transition from "black": it waits
  step();
  EXPECT_EQ(anim->current_state(), "black");

  log::capture(true);
  anim->play("nope");
  anim->play("nope");
  anim->set_trigger("Nope");
  anim->set_trigger("Nope");
  const std::string lines = log::captured();
  log::capture(false);
  EXPECT_EQ(anim->current_state(), "black");
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = lines.find(what); at != std::string::npos; at = lines.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"nope\""), 1u);
  EXPECT_EQ(count("\"Nope\""), 1u);
}

// A looping clip fires its events once per cycle, also when a long frame
// spans several cycles; an event may switch the state without the rest of
// the old clip's events firing.
TEST_F(Anim, LoopsAndEventsThatSwitchState) {
  auto loop = std::make_shared<AnimationClip>("blink");
  loop->loop = true;
  loop->min_length = 0.2f;
  int ticks = 0;
  loop->add_event(0.1f, [&] { ++ticks; });
  anim->add_state("blink", loop);
  anim->advance(0);
  anim->advance(1.0f);  // five cycles in one go
  EXPECT_EQ(ticks, 5);

  auto once = std::make_shared<AnimationClip>("once");
  int late = 0;
  once->add_event(0.1f, [&] { anim->play("blink"); });
  once->add_event(0.2f, [&] { ++late; });
  anim->add_state("once", once);
  anim->play("once");
  anim->advance(0.5f);
  EXPECT_EQ(anim->current_state(), "blink");
  EXPECT_EQ(late, 0);
}
