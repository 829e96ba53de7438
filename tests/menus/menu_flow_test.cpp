/*
 * Drives a menu flow through its open and back transitions and checks which objects are active at
 * chosen times. The fixture wires the flow to a main panel, three pages, three preview tanks and
 * four animators, then runs one frame before the test body starts. Note the direction of the
 * calls: menu_close(page) leaves the panel for that page, and menu_open(page) returns from it.
 * Tests call one of these, advance simulated time and compare shown() with the expected names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menu_anim_controller.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// The flow with its panel, halves, preview tanks and three sub-screens.
class MenuFlow : public rbtest::EngineTest {
 protected:
  menu_anim_controller* flow = nullptr;
  rb::GameObject *panel = nullptr, *two = nullptr, *one = nullptr, *settings = nullptr;
  rb::GameObject *tank = nullptr, *left = nullptr, *right = nullptr;

  // The clip has the same name as its state. The halves of the main panel get real state names
  // because tests read current_state(); the P2 pair gets "a" and "b" because only enabled() is
  // checked on those.
  rb::Animator& animator(const char* name, const char* open, const char* close) {
    auto& a = rb::GameObject::create(name).add_component<rb::Animator>();
    for (const char* s : {open, close}) a.add_state(s, std::make_shared<rb::AnimationClip>(s));
    return a;
  }
  void SetUp() override {
    EngineTest::SetUp();
    flow = &rb::GameObject::create("Flow").add_component<menu_anim_controller>();
    panel = &rb::GameObject::create("Main Panel");
    two = &rb::GameObject::create(menu_anim_controller::kTwoPlayerScreen);
    one = &rb::GameObject::create(menu_anim_controller::kOnePlayerScreen);
    settings = &rb::GameObject::create("Settings");
    tank = &rb::GameObject::create("Tank");
    left = &rb::GameObject::create("Left Tank");
    right = &rb::GameObject::create("Right Tank");
    // Only the pages are hidden here. The tanks are left as created, so the start test depends on
    // the flow itself hiding them.
    for (rb::GameObject* page : {two, one, settings}) page->set_active(false);
    flow->main_panel = panel;
    flow->p1_tank = tank;
    flow->p2_tank = left;
    flow->p2_tank2 = right;
    flow->main_up = &animator("Up", "main_up_open", "main_up_close");
    flow->main_down = &animator("Down", "main_down_open", "main_down_close");
    flow->p2_main_play_up = &animator("P2 Up", "a", "b");
    flow->p2_main_play_down = &animator("P2 Down", "a", "b");
    step();
  }
  // Names come out in the order of this list, not in the order of activation, so expected lists
  // must follow it: panel, pages, then tanks.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (rb::GameObject* o : {panel, two, one, settings, tank, left, right})
      if (o->active_self()) out.push_back(o->name());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(MenuFlow, StartShowsOnlyThePanelWithEverythingSwitchedOff) {
  EXPECT_EQ(shown(), Names{"Main Panel"});
  EXPECT_FALSE(flow->main_up->enabled());
  EXPECT_FALSE(flow->p2_main_play_up->enabled());
  flow->p2_play_bt();
  EXPECT_TRUE(flow->p2_main_play_up->enabled());
  EXPECT_TRUE(flow->p2_main_play_down->enabled());
}

// The two-player page: its tanks after 0.1 s, the panel gone after 0.5 s;
// back: the tanks gone after 0.1 s, the page after 0.5 s. A page without a
// preview animates the halves but shows no tank.
TEST_F(MenuFlow, ColourPageBringsItsTanksAndBackTakesThemAway) {
  flow->menu_close(two);
  EXPECT_EQ(flow->main_up->current_state(), "main_up_open");
  EXPECT_EQ(flow->main_down->current_state(), "main_down_open");
  // The checks sit between the deadlines: 0.05 s is before the tanks, 0.15 s after them, and 0.55
  // s after the panel has gone.
  step_seconds(0.05);
  EXPECT_EQ(shown(), (Names{"Main Panel", "Select Color"}));
  step_seconds(0.1);
  EXPECT_EQ(shown(), (Names{"Main Panel", "Select Color", "Left Tank", "Right Tank"}));
  step_seconds(0.4);
  EXPECT_EQ(shown(), (Names{"Select Color", "Left Tank", "Right Tank"}));

  flow->menu_open(two);
  EXPECT_EQ(flow->main_up->current_state(), "main_up_close");
  // Going back, the panel is already active at 0.15 s while the page stays until 0.5 s, so both
  // are listed here.
  step_seconds(0.15);
  EXPECT_EQ(shown(), (Names{"Main Panel", "Select Color"}));
  step_seconds(0.4);
  EXPECT_EQ(shown(), Names{"Main Panel"});

  flow->menu_close(settings);
  step_seconds(0.6);
  EXPECT_EQ(shown(), Names{"Settings"});
  flow->menu_close(nullptr);  // a button with no page does nothing
  EXPECT_EQ(shown(), Names{"Settings"});
}

// Presses that overlap their transitions, at the times given: once the menu
// comes to rest exactly one page shows, with its own preview tanks only.
TEST_F(MenuFlow, OverlappingTransitionsAlwaysComeToRestOnOnePage) {
  enum Op { Open2, Open1, OpenSettings, Back2, Back1 };
  // Press times are seconds from the start of the case and must ascend, since the loop only steps
  // forward to each one.
  const struct Case {
    const char* what;
    std::vector<std::pair<double, Op>> presses;
    Names rest;
  } cases[] = {
      {"back at once", {{0, Open2}, {0.2, Back2}}, {"Main Panel"}},
      {"back before the tanks", {{0, Open2}, {0.05, Back2}}, {"Main Panel"}},
      {"open again while going back", {{0, Open2}, {0.6, Back2}, {0.8, Open2}},
       {"Select Color", "Left Tank", "Right Tank"}},
      {"a second page while the first opens", {{0, Open2}, {0.2, Open1}}, {"1P Select Color", "Tank"}},
      {"the same page twice", {{0, OpenSettings}, {0.3, OpenSettings}}, {"Settings"}},
      {"back and forth quickly", {{0, Open1}, {0.1, Back1}, {0.2, Open1}, {0.3, Back1}}, {"Main Panel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the flow and its objects, so the fixture's pointers refer to this case's menu and
    // no transition carries over from the last one.
    SetUp();
    const double start = rb::Time::unscaled_time();
    for (const auto& [at, op] : c.presses) {
      // Steps to an absolute time, so rounding to whole frames does not add up over several
      // presses.
      step_seconds(start + at - rb::Time::unscaled_time());
      switch (op) {
        case Open2: flow->menu_close(two); break;
        case Open1: flow->menu_close(one); break;
        case OpenSettings: flow->menu_close(settings); break;
        case Back2: flow->menu_open(two); break;
        case Back1: flow->menu_open(one); break;
      }
    }
    // Longer than the 0.5 s a transition takes. In "back at once" the opening would hide the panel
    // at 0.5 s and the return hides the page at 0.7 s; the check runs at about 1.2 s, when both
    // moments have passed.
    step_seconds(1);
    EXPECT_EQ(shown(), c.rest);
  }
}

}  // namespace
