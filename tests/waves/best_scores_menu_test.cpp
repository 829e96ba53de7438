// The menu's best scores and difficulty panel.
#include "common/BestScore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"
#include "waves/best_write.h"
#include "waves/select_AI_difficulty.h"

namespace rbtest {
namespace {

class BestScoresMenuTest : public EngineTest {
 protected:
  rb::Text* texts[4] = {};  // normal, hard, normal1, hard1

  void build_menu() {
    rb::BuildScope scope;
    auto& canvas = rb::ui::make_canvas("Menu");
    auto& bw = canvas.add_component<best_write>();
    for (int i = 0; i < 4; ++i)
      texts[i] = &rb::ui::make_text(canvas.transform(), "Score" + std::to_string(i), {0.5f, 0.5f}, {0, i * 40.0f},
                                    {200, 40}, "-");
    bw.normal = texts[0];
    bw.hard = texts[1];
    bw.normal1 = texts[2];
    bw.hard1 = texts[3];
  }
};

TEST_F(BestScoresMenuTest, ShowsEachStoredBestTwiceAndZeroForWhatIsMissingOrDamaged) {
  const struct {
    const char* name;
    const char* normal;  // as stored; nullptr: absent
    const char* hard;
    const char* shown_normal;
    const char* shown_hard;
  } cases[] = {
      {"nothing stored", nullptr, nullptr, "0", "0"},
      {"both stored", "4", "17", "4", "17"},
      {"a damaged hard score", nullptr, "\"many\"", "0", "0"},
      {"a negative count", "-3", "2", "0", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rb::Engine::reset();
    rb::Store::open_in_memory();
    // A string where a count belongs is how a hand-edited file goes wrong.
    auto store = [](const char* key, const char* v) {
      if (!v) return;
      if (v[0] == '"') rb::Store::set_string(key, v);
      else rb::Store::set_int(key, std::stoi(v));
    };
    store("normal_max_score", c.normal);
    store("hard_max_score", c.hard);
    build_menu();
    step();
    EXPECT_EQ(texts[0]->text, c.shown_normal);
    EXPECT_EQ(texts[2]->text, c.shown_normal);
    EXPECT_EQ(texts[1]->text, c.shown_hard);
    EXPECT_EQ(texts[3]->text, c.shown_hard);
  }
}

// The best is read at every wave and every menu visit: a damaged one is
// reported once, and again only when it is spoilt anew after a good value.
TEST_F(BestScoresMenuTest, ADamagedBestIsReportedOnceNotAtEveryRead) {
  const auto warnings = [] {
    const std::string log = rb::log::captured();
    size_t n = 0;
    for (size_t at = log.find("hard_max_score is not"); at != std::string::npos;
         at = log.find("hard_max_score is not", at + 1))
      ++n;
    return n;
  };
  rb::Store::set_int("hard_max_score", 1);
  ASSERT_EQ(best_score::hard(), 1);  // whatever an earlier test left, a good value was read last
  rb::log::capture(true);
  rb::Store::set_string("hard_max_score", "many");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(best_score::hard(), 0);
  EXPECT_EQ(warnings(), 1u);
  EXPECT_TRUE(best_score::offer(3));
  EXPECT_EQ(best_score::hard(), 3);
  rb::Store::set_string("hard_max_score", "lots");
  EXPECT_EQ(best_score::hard(), 0);
  EXPECT_EQ(warnings(), 2u);
  rb::log::capture(false);
}

TEST_F(BestScoresMenuTest, TheDifficultyButtonOpensAndClosesThePanelAndAChoiceChangesNothing) {
  select_AI_difficulty* sel = nullptr;
  rb::GameObject* panel = nullptr;
  {
    rb::BuildScope scope;
    auto& canvas = rb::ui::make_canvas("Menu");
    panel = &rb::ui::make_rect(canvas.transform(), "DifficultyPanel", {0.5f, 0.5f}, {0, 0}, {400, 300});
    sel = &canvas.add_component<select_AI_difficulty>();
    sel->select_panel = panel;
  }
  step();
  EXPECT_FALSE(panel->active_self()) << "closed at first";
  sel->oc();
  EXPECT_TRUE(panel->active_self());
  sel->select_dif(false);
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(rb::Store::has_key("normal_max_score"));
  sel->oc();
  EXPECT_FALSE(panel->active_self());
}

}  // namespace
}  // namespace rbtest
