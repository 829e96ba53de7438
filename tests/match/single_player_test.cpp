// The single-player rules of the round loop and its presentation: the
// player's tank is record 0, every other record a computer tank.
#include <cmath>
#include <set>

#include "MatchFixture.h"
#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "tank/TankShooting.h"

using rbtest::MatchTest;

namespace {

class SinglePlayerTest : public MatchTest {
 protected:
  void build_single_player(int tank_records) {
    single_player = true;
    records = tank_records;
    build(content::templates::tank());
    gm->ai_round_win_sounds = content::sounds::get(content::sounds::kWaveWon);
  }
  float yaw(int i) { return tank(i).transform().euler_angles().y; }
};

// The player's tank falls while computer tanks stand: the match ends in the
// first wave, won by the first standing computer record in list order, which
// is written the round limit and then counted one more win. The label reads
// "You Died!", and the spin turns every record's tank, standing or not.
TEST_F(SinglePlayerTest, ThePlayersDeathEndsTheMatchForTheFirstStandingComputerTank) {
  rb::Store::set_string("p1_color", "3366CC");
  build_single_player(3);
  tank(2).transform().set_position(rb::Vec3(8, 0, 4));  // not on top of record 1
  EXPECT_TRUE(gm->hard) << "single player always runs hard";
  play_round();
  tank(1).set_active(false);
  step();
  EXPECT_FALSE(gm->ending) << "the player and a computer tank still stand";
  tank(0).set_active(false);
  step();

  ASSERT_TRUE(gm->end_game);
  ASSERT_EQ(gm->m_GameWinner, gm->m_Tanks[2]);
  EXPECT_EQ(gm->m_GameWinner->m_Wins, gm->m_NumRoundsToWin + 1);
  EXPECT_EQ(gm->m_Tanks[0]->m_Wins, 0);
  EXPECT_EQ(Complete::GameManager::p2.get(), gm->m_Tanks[2]->m_Shooting.get())
      << "p2 moves to the surviving computer tank";
  EXPECT_EQ(gm->mobile_winner_canvas_text->color, gm->m_Tanks[0]->m_PlayerColor)
      << "the winner screen shows the player's colour, not the winner's";
  EXPECT_EQ(gm->m_RoundNumber, 1);

  rb::Text& label_text =
      rb::ui::make_text(gm->victory_canvas->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {400, 100}, "WINNER!");
  step_seconds(1.0);
  EXPECT_TRUE(shown(gm->victory_canvas));
  EXPECT_EQ(label_text.text, "You Died!");

  const float before[3] = {yaw(0), yaw(1), yaw(2)};
  step_seconds(1.0);
  for (int i = 0; i < 3; ++i) EXPECT_GT(std::abs(yaw(i) - before[i]), 1.0f) << "record " << i << " spins";
  EXPECT_FALSE(tank(0).active_self());
}

// A wave won by the player spins and lifts the player's tank for the first
// second of the end wait and plays the wave-won sound once, 0.9 s in; a
// wave that nobody survived spins nothing and still plays the sound.
TEST_F(SinglePlayerTest, AWonWaveSpinsThePlayerAndPlaysTheWaveSoundOnce) {
  for (bool draw : {false, true}) {
    SCOPED_TRACE(draw ? "draw" : "won");
    rb::Engine::reset();
    rb::EventLog::capture(true);
    build_single_player(2);
    play_round();
    const rb::Vec3 start = tank(0).transform().position();
    const float start_yaw = yaw(0);
    tank(1).set_active(false);
    if (draw) tank(0).set_active(false);
    step();
    const double ended = rb::Time::time();
    ASSERT_TRUE(gm->round_end);
    EXPECT_FALSE(gm->end_game);
    EXPECT_EQ(gm->m_Tanks[0]->m_Wins, draw ? 0 : 1);
    EXPECT_EQ(gm->score_p1, !draw);
    EXPECT_EQ(shown(gm->draw_text), draw);

    std::set<uint64_t> sounds;
    double sound_at = -1;
    float highest = start.y;
    while (rb::Time::time() < ended + 1.5) {
      step();
      for (const auto& v : gm->source->one_shots()) {
        if (v.clip != gm->ai_round_win_sounds) continue;
        if (sounds.insert(v.id).second && sound_at < 0) sound_at = rb::Time::time() - ended;
      }
      highest = std::max(highest, tank(0).transform().position().y);
    }
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sound_at, 0.9, 1.5 / 60);
    if (draw) {
      EXPECT_FLOAT_EQ(yaw(0), start_yaw) << "no standing player tank to spin";
      EXPECT_FLOAT_EQ(highest, start.y);
    } else {
      EXPECT_GT(highest, start.y + 0.3f);
      EXPECT_GT(std::abs(yaw(0) - start_yaw), 1.0f);
      EXPECT_FLOAT_EQ(tank(0).transform().position().x, start.x);
      EXPECT_FLOAT_EQ(tank(0).transform().position().z, start.z);
    }
  }
}

}  // namespace
