// The single-player rules the wave controller and the round loop share:
// waves cleared, kills (the player's own death too), the best score and
// the end of the game, and the player's blink.
#include "match/MatchFixture.h"
#include "ai/WaypointList.h"
#include "content/templates/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tank/TankHealth.h"
#include "waves/round_controller.h"

namespace rbtest {
namespace {

class WaveRulesTest : public MatchTest {
 protected:
  round_controller* rc = nullptr;
  rb::Text* new_record = nullptr;

  void build_waves() {
    single_player = true;
    records = 2;
    build(content::templates::tank(), false);
    {
      rb::BuildScope scope;
      auto& hud = rb::ui::make_canvas("WaveHud");
      auto& o = rb::GameObject::create("RoundController");
      rc = &o.add_component<round_controller>();
      rc->m_tank = gm->m_Tanks[1];
      rc->cam = rig;
      new_record = &rb::ui::make_text(hud.transform(), "NewRecord", {0.5f, 0.5f}, {0, 0}, {300, 60}, "NEW");
      rc->new_record = new_record;
      rc->wave_text = &rb::ui::make_text(hud.transform(), "Wave", {1, 1}, {0, 0}, {300, 60}, "");
      rc->kills_count = &rb::ui::make_text(hud.transform(), "Kills", {1, 1}, {0, -60}, {300, 60}, "");
      rc->best_score = &rb::ui::make_text(hud.transform(), "Best", {0, 1}, {0, 0}, {300, 60}, "");
      // The arena's patrol list, which the waves take over.
      auto& way = rb::GameObject::create("WayPoints");
      rb::GameObject::create("WayPoint a", &way.transform());
      way.add_component<WaypointList>();
    }
    step();
    gm->start_spawn();
  }
  void kill(int record) {
    auto& h = *tank(record).get_component<Complete::TankHealth>();
    h.TakeDamage(h.m_CurrentHealth + 1);
  }
};

// Wave 1 cleared, a new tank in wave 2, then the player falls: two kills
// (the computer tank and the player), one wave cleared, and the best score
// stored only when beaten.
TEST_F(WaveRulesTest, KillsCountThePlayersDeathAndTheBestIsStoredOnlyWhenBeaten) {
  const struct {
    const char* name;
    int stored;  // -1: none
    bool beaten;
  } cases[] = {{"no best yet", -1, true}, {"a lower best", 1, true}, {"an equal best", 2, false},
               {"a higher best", 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rb::Engine::reset();
    rb::Store::open_in_memory();
    rb::EventLog::capture(true);
    if (c.stored >= 0) rb::Store::set_int("hard_max_score", c.stored);
    build_waves();
    EXPECT_EQ(rc->best_score->text, "Best : " + std::to_string(std::max(c.stored, 0)));
    EXPECT_FALSE(new_record->game_object().active_self()) << "hidden until a record is set";

    play_round();
    kill(1);
    step();
    EXPECT_EQ(rc->level, 1);
    EXPECT_EQ(rc->kills, 1);
    EXPECT_EQ(message(), "1 KILLS") << "the wave-end message counts waves cleared";
    step_seconds(gm->m_EndDelay + 0.1);
    play_round();
    ASSERT_EQ(gm->m_Tanks.size(), 3u) << "the wave's new tank joined after the start delay";
    ASSERT_EQ(events("wave_start").size(), 2u);
    EXPECT_EQ(events("wave_start")[1]["tanks"], 1) << "the dead one stays out without a new arena";
    EXPECT_EQ(rc->wave_text->text, "WAVE : <color=#282FFF>2</color>");
    kill(0);
    step();

    EXPECT_TRUE(gm->end_game);
    EXPECT_EQ(rc->kills, 2);
    EXPECT_EQ(rc->kills_count->text, "KILLS : <color=#FF4F58>2</color>");
    const int expected_best = c.beaten ? 2 : c.stored;
    EXPECT_EQ(rb::Store::get_int("hard_max_score"), expected_best);
    EXPECT_EQ(new_record->game_object().active_self(), c.beaten);
    EXPECT_EQ(gm->mobile_winner_canvas_text->text, c.beaten ? "Best Score : <color=#FF4F58>2</color> KILLS"
                                                             : "<color=#FF4F58>2</color> KILLS");
    ASSERT_EQ(events("game_over").size(), 1u);
    EXPECT_EQ(events("game_over")[0]["wave"], 2);
    EXPECT_EQ(events("game_over")[0]["kills"], 2);
    ASSERT_EQ(events("best_score").size(), 1u);
    EXPECT_EQ(events("best_score")[0]["new_record"], c.beaten);
    EXPECT_EQ(events("kill").size(), 2u);

    // A computer tank falling once the game is over (a shot still on its
    // way) scores nothing: the count was weighed against the best already.
    ASSERT_TRUE(tank(2).active_self());
    kill(2);
    step();
    EXPECT_EQ(rc->kills, 2);
    EXPECT_EQ(events("kill").size(), 2u);
  }
}

// The player's blink: while `flash` is set the tank flips between the flash
// colour and its own at most four times a cycle; the reset after a hit
// restores its own colour and starts a new cycle.
TEST_F(WaveRulesTest, ThePlayersBlinkFlipsAtMostFourTimesACycle) {
  rb::Store::set_string("p1_color", "2255DD");
  build_waves();
  step();
  rc->flash_color = rb::Color(1, 1, 0, 1);
  rb::MeshRenderer* body = tank(0).get_component_in_children<rb::MeshRenderer>();
  const rb::Color own = Complete::stored_player_color(1);
  auto colour = [&] { return body->material()->color; };
  EXPECT_EQ(colour(), own);

  for (int cycle = 0; cycle < 2; ++cycle) {
    rc->flash = true;
    int flips = 0;
    rb::Color last = colour();
    for (int f = 0; f < 60; ++f) {  // a second: the 0.5 s cycle runs out half-way
      step();
      if (colour() != last) ++flips;
      last = colour();
      EXPECT_TRUE(colour() == own || colour() == rc->flash_color);
    }
    EXPECT_GE(flips, 1);
    EXPECT_LE(flips, 4);
    rc->flash_reset();
    EXPECT_FALSE(rc->flash);
    EXPECT_EQ(colour(), own);
  }
}

}  // namespace
}  // namespace rbtest
