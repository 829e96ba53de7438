// Every page and panel at the screen shapes players bring (tall phones,
// short landscape phones, 4:3, 16:9, 21:9 and wider): each button, field
// and text lies wholly on the screen, no two of them overlap, and each
// button's label fits its button. Checked from the laid-out rectangles in
// window pixels, with the real menu and duel scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameNames.h"
#include "content/Content.h"
#include "match/DuelScene.h"
#include "match/Replays.h"
#include "match/WinnerReopen.h"
#include "menus/DriveKeysPanel.h"
#include "menus/OnlineHostPanel.h"
#include "menus/OnlineJoinPanel.h"
#include "menus/OnlinePanel.h"
#include "online/OnlineLobby.h"
#include "menus/StoredSwitch.h"
#include "menus/menu_anim_controller.h"
#include "menus/select_color.h"
#include "platform/ads/Ads.h"
#include "platform/anim/Animator.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "waves/select_AI_difficulty.h"

namespace {

struct Shape {
  float w, h;
};
const Shape kShapes[] = {{720, 1280}, {800, 360}, {1024, 768}, {1280, 720}, {2560, 1080}, {3440, 1440}};

std::string shape_name(const testing::TestParamInfo<Shape>& info) {
  return std::to_string(static_cast<int>(info.param.w)) + "x" + std::to_string(static_cast<int>(info.param.h));
}

struct Placed {
  std::string name;
  rb::UiRect r;  // window pixels, origin top-left
};

std::string describe(const Placed& p) {
  std::ostringstream s;
  s << '"' << p.name << "\" (" << p.r.x << ", " << p.r.y << ", " << p.r.width << " x " << p.r.height << ")";
  return s.str();
}

rb::UiRect to_window(const rb::RectTransform& rt, const rb::UiRect& local) {
  const rb::Affine2 m = rt.local_to_screen();
  const rb::Vec2 c[4] = {m.apply(local.min()), m.apply({local.x + local.width, local.y}), m.apply(local.max()),
                         m.apply({local.x, local.y + local.height})};
  rb::Vec2 lo = c[0], hi = c[0];
  for (const rb::Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, rb::Input::screen_size().y - hi.y, hi.x - lo.x, hi.y - lo.y};
}

bool faded_out(const rb::GameObject& o) {
  for (const rb::Transform* t = &o.transform(); t; t = t->parent())
    if (const rb::CanvasGroup* g = t->game_object().get_component<rb::CanvasGroup>(); g && g->enabled() && g->alpha <= 0.01f)
      return true;
  return false;
}

// The button, or the card (a panel whose words belong to it), that holds
// `o`; a switched-off button's words are not checked.
struct Holder {
  const rb::GameObject* object = nullptr;
  bool checked = false;
};
Holder holder_above(const rb::GameObject& o, const std::vector<const rb::GameObject*>& cards) {
  for (const rb::Transform* t = &o.transform(); t; t = t->parent()) {
    const rb::GameObject& g = t->game_object();
    if (const rb::Selectable* s = g.get_component<rb::Selectable>()) return {&g, s->enabled()};
    if (std::find(cards.begin(), cards.end(), &g) != cards.end()) return {&g, true};
  }
  return {};
}

bool inside(const rb::UiRect& in, const rb::UiRect& outer, float slack) {
  return in.x >= outer.x - slack && in.y >= outer.y - slack && in.x + in.width <= outer.x + outer.width + slack &&
         in.y + in.height <= outer.y + outer.height + slack;
}

bool overlap(const rb::UiRect& a, const rb::UiRect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 1 && h > 1;
}

// Everything wrong with the page under `root` as the player sees it now.
// `cards` are panels laid out like buttons: on the screen, clear of the
// rest, and holding their own words.
std::vector<std::string> layout_faults(const rb::GameObject& root, const std::vector<const rb::GameObject*>& cards = {}) {
  const rb::Vec2 screen = rb::Input::screen_size();
  const rb::UiRect window{0, 0, screen.x, screen.y};
  std::vector<std::string> faults;
  std::vector<Placed> placed;
  for (const rb::Selectable* s : root.get_components_in_children<rb::Selectable>()) {
    if (!s->enabled() || faded_out(s->game_object())) continue;
    placed.push_back({rb::shown_name(s->game_object()), rb::window_rect(s->game_object())});
  }
  for (const rb::GameObject* c : cards)
    if (c->active_in_hierarchy() && !faded_out(*c)) placed.push_back({c->name(), rb::window_rect(*c)});
  for (const rb::Text* t : root.get_components_in_children<rb::Text>()) {
    if (!t->enabled() || t->shown_text().empty() || t->color.a <= 0.01f || faded_out(t->game_object())) continue;
    const rb::UiRect local = t->text_bounds();
    if (local.width <= 0) continue;
    const Placed ink{t->shown_text(), to_window(*t->rect_transform(), local)};
    if (const Holder owner = holder_above(t->game_object(), cards); owner.object) {
      const rb::UiRect box = rb::window_rect(*owner.object);
      if (owner.checked && !inside(ink.r, box, 1))
        faults.push_back(describe(ink) + " runs out of " + describe({owner.object->name(), box}));
      continue;
    }
    placed.push_back(ink);
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!inside(placed[i].r, window, 0.5f)) faults.push_back(describe(placed[i]) + " is not wholly on the screen");
    for (size_t j = i + 1; j < placed.size(); ++j)
      if (overlap(placed[i].r, placed[j].r))
        faults.push_back(describe(placed[i]) + " overlaps " + describe(placed[j]));
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

class ScreenLayout : public rbtest::EngineTest, public testing::WithParamInterface<Shape> {
 protected:
  rbtest::InputFrames frames_;
  size_t since_ = 0;

  void SetUp() override {
    EngineTest::SetUp();
    rb::Engine::add_service(&frames_, -100);
    rb::Input::reset();
    rb::Input::set_screen_size({GetParam().w, GetParam().h});
    rb::EventLog::capture(true);
    rb::Ads::reset();
    content::register_content({});
  }
  void TearDown() override {
    rb::Engine::remove_service(&frames_);
    rb::Input::reset();
    rb::EventLog::capture(false);
    rb::Ads::reset();
    EngineTest::TearDown();
  }
  // Steps until `event` (with this "name", when given) is written.
  bool wait_for(const std::string& event, const std::string& name = {}, int frames = 900) {
    for (int i = 0; i < frames; ++i) {
      const auto lines = rb::EventLog::captured();
      for (size_t k = since_; k < lines.size(); ++k)
        if (lines[k]["event"] == event && (name.empty() || lines[k]["name"] == name)) {
          since_ = k + 1;
          return true;
        }
      step();
    }
    ADD_FAILURE() << event << " " << name << " never came";
    return false;
  }
  void expect_clean(const char* what, const rb::GameObject* root, const std::vector<const rb::GameObject*>& cards = {}) {
    ASSERT_TRUE(root) << what;
    const auto faults = layout_faults(*root, cards);
    EXPECT_TRUE(faults.empty()) << what << " at " << GetParam().w << "x" << GetParam().h << ":" << joined(faults);
  }
  void tap(rb::KeyCode k) {
    frames_.keys.push_back({k, true});
    step();
    frames_.keys.push_back({k, false});
    step();
  }
};

// A room that waits, for the online pages to show what they show then.
class WaitingLobby : public online::Lobby {
 public:
  void host(const std::string&) override {}
  void join(const std::string&, const std::string&) override {}
  void leave() override {}
  Phase phase() const override { return Phase::Waiting; }
  bool hosting() const override { return false; }
  std::string server() const override { return {}; }
  bool take_unshown() override { return false; }
  std::string code() const override { return "WM8WXQ2W"; }
  online::Refusal refusal() const override { return online::Refusal::None; }
  std::string refusal_text() const override { return {}; }
};

rb::GameObject* child(rb::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (rb::Transform* t : parent->transform().children())
    if (t->game_object().name() == name) return &t->game_object();
  return nullptr;
}

TEST_P(ScreenLayout, EveryMenuPage) {
  rb::SceneManager::load_now(scene_names::kMobilMenu);
  ASSERT_TRUE(wait_for("menu_screen", "Main"));
  rb::GameObject* menu = rb::GameObject::find("Menu");
  rb::GameObject* flow_obj = rb::GameObject::find("Menu Flow");
  ASSERT_TRUE(menu && flow_obj);
  auto* flow = flow_obj->get_component<menu_anim_controller>();
  expect_clean("the main panel", child(menu, "Main Panel"));

  const char* pages[] = {menu_anim_controller::kOnePlayerScreen, menu_anim_controller::kTwoPlayerScreen, "Settings",
                         "More Settings", "Best Scores", "Links", "Online", "Online Host", "Online Join"};
  WaitingLobby lobby;
  online::Lobby::install(&lobby);
  for (const char* name : pages) {
    SCOPED_TRACE(name);
    rb::GameObject* page = child(menu, name);
    ASSERT_TRUE(page);
    flow->menu_close(page);
    ASSERT_TRUE(wait_for("menu_screen", page->get_component<rb::UiScreen>()->shown_name()));
    expect_clean(name, page);
    if (std::string(name) == menu_anim_controller::kTwoPlayerScreen) {
      // Both players on one colour: the warning between the arrows.
      auto* colours = flow_obj->get_component<select_color>();
      colours->p1_right();
      colours->save_color(false);
      step();
      ASSERT_TRUE(rb::GameObject::find("Same Colour"));
      expect_clean("the colour warning", page);
      // The computer playing player 2: the label over its tank changes.
      rb::GameObject* computer = rb::GameObject::find("Player 2 Computer");
      ASSERT_TRUE(computer);
      computer->get_component<StoredSwitch>()->step(1);
      step();
      expect_clean("the computer's switches", page);
      computer->get_component<StoredSwitch>()->step(1);
    }
    if (std::string(name) == "More Settings") {
      // The longest answer: two refusals, one line each.
      for (const char* field : {"Drive1UP", "Drive2DOWN"}) {
        rb::GameObject* f = rb::GameObject::find(field);
        ASSERT_TRUE(f);
        f->get_component<rb::InputField>()->set_text("Q");
      }
      page->get_component<DriveKeysPanel>()->Save();
      step();
      expect_clean("two drive keys refused", page);
    }
    if (std::string(name) == "Best Scores") {
      page->get_component<select_AI_difficulty>()->oc();
      step(40);
      expect_clean("the difficulty panel", page);
      page->get_component<select_AI_difficulty>()->oc();
    }
    if (std::string(name) == "Online") {
      // The longest line: a stored server that is no address.
      page->get_component<OnlinePanel>()->warn(
          "The stored server \"tanks.example.org:80800\" has no port from 0 to 65535; using 127.0.0.1:8080.");
      step();
      expect_clean("a bad server", page);
    }
    if (std::string(name) == "Online Host") {
      // In the browser: the link to share and its copy button.
      auto* host = page->get_component<OnlineHostPanel>();
      ASSERT_TRUE(host->link && host->copy_button);
      host->link->text = "https://tanks.example.org/play/rebound/?room=WM8WXQ2W";
      host->link->game_object().set_active(true);
      host->copy_button->game_object().set_active(true);
      step();
      expect_clean("the room waiting, with its link", page);
    }
    if (std::string(name) == "Online Join") {
      auto* join = page->get_component<OnlineJoinPanel>();
      for (char c : std::string("WM8WXQ2W")) join->press(c);
      join->status->text = "Cannot reach the server (cannot reach tanks.example.org:8080: Connection refused).";
      step();
      expect_clean("a whole code refused", page);
    }
    flow->menu_open(page);
    ASSERT_TRUE(wait_for("menu_screen", "Main"));
  }
  online::Lobby::install(nullptr);
}

TEST_P(ScreenLayout, PauseWinnerScreenAndAdvert) {
  rb::SceneManager::load_now(scene_names::kTwoPlayer);
  ASSERT_TRUE(wait_for("round_start"));
  step(200);  // the banner goes, the tanks drive
  tap(rb::KeyCode::Escape);
  ASSERT_TRUE(wait_for("menu_screen", "pause"));
  expect_clean("the pause panel", rb::GameObject::find("MobilePausePanel"));
  tap(rb::KeyCode::Escape);
  ASSERT_TRUE(wait_for("resumed"));

  auto* gm = Complete::GameManager::manager.get();
  ASSERT_TRUE(gm);
  gm->m_Tanks[0]->m_Instance->set_active(false);
  ASSERT_TRUE(wait_for("advert_shown"));
  step();
  expect_clean("the advert", rb::GameObject::find("HouseAdvert"));
  tap(rb::KeyCode::Escape);
  ASSERT_TRUE(wait_for("advert_closed"));
  step(40);
  ASSERT_TRUE(gm->winner_canvas && gm->winner_canvas->active_in_hierarchy());
  expect_clean("the winner screen", gm->winner_canvas.get());
  gm->winner_canvas->get_component<WinnerReopen>()->close();
  step(60);
  expect_clean("the closed winner screen", gm->winner_canvas.get());
}

// The match's own interface as it stands in play: the score counters or
// the kills, wave and best-score cards, the power-up cards and the pause
// button along the top edge.
TEST_P(ScreenLayout, MatchHud) {
  for (const char* scene : {scene_names::kTwoPlayer, scene_names::kOnePlayer}) {
    SCOPED_TRACE(scene);
    rb::SceneManager::load_now(scene);
    ASSERT_TRUE(wait_for("round_start"));
    step(200);  // the banner has gone
    std::vector<const rb::GameObject*> cards;
    for (const char* name : {"RightPanel", "BestScore", "BonusIconP1", "BonusIconP2"})
      if (const rb::GameObject* c = rb::GameObject::find(name)) cards.push_back(c);
    EXPECT_FALSE(cards.empty());
    EXPECT_FALSE(rb::GameObject::find("ReplayBar")) << "a live match has no replay buttons";
    expect_clean("the match HUD", rb::GameObject::find("HUD"), cards);
    // Alone over the arena, the player's tank sits on a card of the
    // counters' colour, behind it and lit by nothing, so it reads as part
    // of the interface and not as one more tank in play.
    const rb::GameObject* card = rb::GameObject::find("HudCard1");
    const bool single = std::string(scene) == scene_names::kOnePlayer;
    EXPECT_EQ(card != nullptr, single);
    if (single && card) {
      const rb::GameObject* model = rb::GameObject::find("BonusTank1");
      ASSERT_TRUE(model);
      EXPECT_GT(card->transform().local_position().z, model->transform().local_position().z);
      const rb::Color counters = rb::GameObject::find("RightPanel")->get_component<rb::Image>()->color;
      for (const rb::MeshRenderer* r : card->get_components_in_children<rb::MeshRenderer>()) {
        EXPECT_EQ(r->shared_material()->shading, rb::ShadingMode::Unlit);
        const rb::Color c = r->shared_material()->color;
        EXPECT_NEAR(c.r, counters.r, 1e-3f);
        EXPECT_NEAR(c.g, counters.g, 1e-3f);
        EXPECT_NEAR(c.b, counters.b, 1e-3f);
      }
    }
    // Where the single player's cards had to shrink, the log says so.
    bool shrank = false;
    for (const auto& e : rb::EventLog::captured()) shrank = shrank || e["event"] == "hud_cards";
    EXPECT_EQ(shrank, std::string(scene) == scene_names::kOnePlayer && GetParam().w < GetParam().h);
  }
}

// A replay's own buttons along the bottom edge, clear of the rest of the
// match's interface, and over the winner screen's lower half once that
// shows (a replay runs on to wherever the recording ended).
TEST_P(ScreenLayout, ReplayButtons) {
  for (const char* scene : {scene_names::kTwoPlayer, scene_names::kOnePlayer}) {
    SCOPED_TRACE(scene);
    Complete::Replay r;
    r.scene = scene;
    r.ticks.resize(1200);
    Complete::Replays::play(r);
    rb::SceneManager::load_now(scene);
    ASSERT_TRUE(wait_for("round_start"));
    step(200);
    ASSERT_TRUE(rb::GameObject::find("ReplayBar"));
    std::vector<const rb::GameObject*> cards;
    for (const char* name : {"RightPanel", "BestScore", "BonusIconP1", "BonusIconP2"})
      if (const rb::GameObject* c = rb::GameObject::find(name)) cards.push_back(c);
    expect_clean("the replay's buttons", rb::GameObject::find("HUD"), cards);

    auto* gm = Complete::GameManager::manager.get();
    ASSERT_TRUE(gm && gm->winner_canvas);
    // As the match opens it (the advert aside): its halves slide in.
    gm->winner_canvas->set_active(true);
    gm->winner_down->set_enabled(true);
    gm->winner_up->set_enabled(true);
    step(40);
    expect_clean("the replay's buttons over the winner screen", gm->winner_canvas.get(),
                 {rb::GameObject::find("ReplayBar")});
    std::vector<std::string> clashes;
    const rb::UiRect bar = rb::window_rect(*rb::GameObject::find("ReplayBar"));
    for (const rb::Selectable* s : gm->winner_canvas->get_components_in_children<rb::Selectable>())
      if (overlap(bar, rb::window_rect(s->game_object()))) clashes.push_back(rb::shown_name(s->game_object()));
    EXPECT_TRUE(clashes.empty()) << joined(clashes);
    Complete::Replays::stop();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, testing::ValuesIn(kShapes), shape_name);

}  // namespace
