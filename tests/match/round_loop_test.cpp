/*
 * Plays the round loop frame by frame, from the round start through play to the round end, with
 * tanks switched off by hand in place of a fight. A test calls build() first, then play_round() to
 * get past the round start, and only then deactivates a tank, so that the next step() meets the
 * loss during play. Outcomes are read from the controller's fields, its labels and canvases, and
 * the captured event log. Tests that run several cases in one body call Engine::reset() before
 * each build, since the engine and the controller's static members are shared between passes.
 */
#include <cmath>

#include "MatchFixture.h"
#include "platform/core/Time.h"

using rbtest::MatchTest;

TEST_F(MatchTest, RoundStartShowsTheWaveBannerForItsDelayThenClearsIt) {
  build();
  EXPECT_EQ(message(), "WAVE 1");
  EXPECT_TRUE(shown(gm->round_canvas));
  EXPECT_FALSE(shown(gm->draw_text));
  EXPECT_FALSE(gm->winner_m_MessageText->game_object().active_self());
  ASSERT_EQ(events("round_start").size(), 1u);
  EXPECT_EQ(events("round_start")[0]["round"], 1);

  // The checks at 2.65 s and 2.75 s bracket the moment the banner goes. With a start delay of 3 s
  // that moment is 3.0 - 0.3 = 2.7 s, while the text stays until the full delay is over, so it is
  // still there at 2.75 s and gone by 3.05 s.
  step_seconds(2.65);
  EXPECT_TRUE(shown(gm->round_canvas)) << "the banner shows for the start delay less 0.3 s";
  step_seconds(0.1);
  EXPECT_FALSE(shown(gm->round_canvas));
  EXPECT_EQ(message(), "WAVE 1");
  step_seconds(0.3);
  EXPECT_EQ(message(), "");
  EXPECT_FALSE(gm->win_m_MessageText->game_object().active_self());
  EXPECT_FALSE(gm->ending);
}

TEST_F(MatchTest, EachRecordGetsItsPlayerNumberAndATankAtItsSidesSpawnPoint) {
  build();
  ASSERT_EQ(gm->tank_list.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(gm->m_Tanks[i]->m_PlayerNumber, i + 1);
    EXPECT_EQ(tank(i).name(), "BoxTank(Clone)");
    const rb::Vec3 p = tank(i).transform().position();
    // Only z is compared, so this pins the tank to its side of the arena and leaves x open.
    EXPECT_FLOAT_EQ(p.z, tanks_points[i]->transform().position().z);
  }
  ASSERT_EQ(rig->m_Targets.size(), 2u);
  EXPECT_EQ(rig->m_Targets[1].get(), &tank(1).transform());
}

// Which tank falls decides who wins: the survivor's record wins the match at
// once, whichever side it is on.
TEST_F(MatchTest, TheFirstRoundWithASurvivorDecidesTheMatch) {
  for (int fallen : {0, 1}) {
    SCOPED_TRACE(fallen);
    // Both passes expect exactly one round_end and one match_end, which holds in the second pass
    // only if nothing is left over from the first.
    rb::Engine::reset();
    rb::EventLog::capture(true);
    build();
    play_round();
    EXPECT_FALSE(gm->ending);
    tank(fallen).set_active(false);
    step();
    // Turns the index of the fallen tank into the player number of the other one: index 0 falls
    // and player 2 survives, index 1 falls and player 1 survives.
    const int survivor = 2 - fallen;
    EXPECT_TRUE(gm->ending) << "the round ends in the frame the tank is gone";
    ASSERT_TRUE(gm->m_GameWinner);
    EXPECT_EQ(gm->m_GameWinner->m_PlayerNumber, survivor);
    EXPECT_EQ(gm->m_GameWinner->m_Wins, 1);
    EXPECT_EQ(gm->m_Tanks[fallen]->m_Wins, 0);
    EXPECT_TRUE(gm->end_game);
    EXPECT_EQ(gm->mobile_winner_canvas_text->text, "PLAYER " + std::to_string(survivor) + " WINS!");
    EXPECT_FALSE(shown(gm->draw_text));
    EXPECT_FALSE(shown(mc->control_panel));
    ASSERT_EQ(events("round_end").size(), 1u);
    EXPECT_EQ(events("round_end")[0]["winner"], survivor);
    EXPECT_EQ(events("round_end")[0]["draw"], false);
    ASSERT_EQ(events("match_end").size(), 1u);
    EXPECT_EQ(events("match_end")[0]["winner"], survivor);
    EXPECT_EQ(events("match_end")[0]["wins"], 1);

    // The match never goes back to playing.
    step_seconds(8);
    EXPECT_EQ(gm->m_RoundNumber, 1);
    EXPECT_EQ(events("round_start").size(), 1u);
  }
}

TEST_F(MatchTest, BothTanksGoneInOneFrameIsADrawAndTheNextRoundIsWaveTwo) {
  build();
  play_round();
  tank(0).set_active(false);
  tank(1).set_active(false);
  step();
  EXPECT_FALSE(gm->m_GameWinner);
  EXPECT_FALSE(gm->end_game);
  EXPECT_EQ(gm->m_Tanks[0]->m_Wins + gm->m_Tanks[1]->m_Wins, 0);
  EXPECT_TRUE(shown(gm->draw_text));
  EXPECT_EQ(message(), "DRAW!");
  EXPECT_TRUE(shown(gm->winner_m_MessageText->game_object()));
  ASSERT_EQ(events("round_end").size(), 1u);
  EXPECT_TRUE(events("round_end")[0]["winner"].is_null());
  EXPECT_EQ(events("round_end")[0]["draw"], true);
  EXPECT_TRUE(events("match_end").empty());

  // Waiting out the end delay alone must bring the next round up; the test starts nothing itself.
  step_seconds(gm->m_EndDelay);
  EXPECT_EQ(gm->m_RoundNumber, 2);
  EXPECT_EQ(message(), "WAVE 2");
  EXPECT_FALSE(shown(gm->draw_text));
  EXPECT_FALSE(gm->ending);
  ASSERT_EQ(events("round_start").size(), 2u);
  EXPECT_EQ(events("round_start")[1]["round"], 2);
}

TEST_F(MatchTest, RoundEndEmptiesTheShotContainer) {
  build();
  play_round();
  ASSERT_TRUE(Complete::GameManager::bullet_parent);
  // The reference is taken before the round ends and read after it, so the container itself has to
  // survive while its children go.
  rb::Transform& shots = *Complete::GameManager::bullet_parent;
  EXPECT_EQ(shots.position(), rb::Vec3(0));
  rb::GameObject::create("shell", &shots);
  rb::GameObject::create("shell", &shots);
  tank(0).set_active(false);
  tank(1).set_active(false);
  step();
  step();
  EXPECT_EQ(shots.child_count(), 0u);
}

// The scorer's counter changes once the end delay has passed, then its
// colour flips five times in one second (alpha 0.2 and back), and the blink
// ends on the stored colour; the other counter keeps its colour.
TEST_F(MatchTest, ScoreCounterRefreshesAfterTheEndDelayAndBlinksFiveTimes) {
  // Stored before build() so that the counter has a colour of its own to return to: FF8000 reads
  // as 255, 128, 0, the value compared after the blink.
  rb::Store::set_string("p2_color", "FF8000");
  build();
  play_round();
  tank(0).set_active(false);
  step();
  const double ended = rb::Time::time();
  EXPECT_EQ(gm->p2_score->text, "0");
  double refreshed = -1;
  int flips = 0;
  float last_alpha = gm->p2_score->color.a;
  // 4.5 s covers the 3 s end delay and the 1 s blink, with half a second left over in which a
  // surplus flip would still be counted.
  while (rb::Time::time() < ended + 4.5) {
    step();
    if (refreshed < 0 && gm->p2_score->text == "1") refreshed = rb::Time::time() - ended;
    const float a = gm->p2_score->color.a;
    if (a != last_alpha) ++flips;
    last_alpha = a;
    EXPECT_EQ(gm->p1_score->color.a, 1.0f);
  }
  // The tolerance is 0.025 s, one and a half frames at 60 frames a second, because the change can
  // only be seen on a frame boundary.
  EXPECT_NEAR(refreshed, 3.0, 1.5 / 60);
  // Five flips from the first blink's starting phase, then the restore.
  EXPECT_EQ(flips, 6);
  EXPECT_EQ(gm->p2_score->color, rb::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(gm->p1_score->text, "0");
  EXPECT_FALSE(gm->score_p2);
}

TEST_F(MatchTest, RigGlidesOverTheSurvivorAfterAWinAndToTheOriginAfterADraw) {
  for (bool draw : {false, true}) {
    SCOPED_TRACE(draw);
    rb::Engine::reset();
    build();
    // Starts the rig away from the origin, so that reaching the goal after a draw takes a real
    // move.
    rig->transform().set_position(rb::Vec3(6, 40, 6));
    play_round();
    tank(0).set_active(false);
    if (draw) tank(1).set_active(false);
    step_seconds(1.5);
    // Multiplying by (1, 0, 1) drops the tank's own height, and 40 puts back the rig's: a survivor
    // at (3, 1, 5) gives a goal of (3, 40, 5).
    const rb::Vec3 goal = draw ? rb::Vec3(0, 40, 0) : tank(1).transform().position() * rb::Vec3(1, 0, 1) + rb::Vec3(0, 40, 0);
    const rb::Vec3 at = rig->transform().position();
    EXPECT_NEAR(at.x, goal.x, 0.05f);
    EXPECT_NEAR(at.z, goal.z, 0.05f);
    EXPECT_FLOAT_EQ(at.y, 40);
  }
}

TEST_F(MatchTest, FirstRoundEndShakesTheCameraOnceAndPutsItBack) {
  build();
  const rb::Vec3 rest = cam->transform().local_position();
  play_round();
  tank(0).set_active(false);
  tank(1).set_active(false);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    step();
    // Accumulated over the frames, since a shaking camera may pass through its rest position on
    // any single one.
    moved = moved || cam->transform().local_position() != rest;
  }
  EXPECT_TRUE(moved);
  step_seconds(0.5);
  EXPECT_EQ(cam->transform().local_position(), rest);
  EXPECT_TRUE(rig->shake_fist);

  // The next round end (here the deciding one) keeps the camera still: the
  // rig re-arms only while two tanks stand during its glide.
  step_seconds(gm->m_EndDelay);
  ASSERT_EQ(gm->m_RoundNumber, 2);
  tank(0).set_active(true);
  tank(1).set_active(true);
  play_round();
  // One tank is left standing this time, so the round decides the match instead of being drawn
  // like the first.
  tank(0).set_active(false);
  for (int i = 0; i < 60; ++i) {
    step();
    ASSERT_EQ(cam->transform().local_position(), rest) << "frame " << i << " after the second round end";
  }
  EXPECT_TRUE(gm->end_game);
}

// The arena loader starts the match from its own first-frame step; the
// match controller's set-up must have run by then even when the scene made
// the loader first.
TEST_F(MatchTest, TheMatchStartsFromALoaderMadeBeforeTheController) {
  struct Starter : rb::Component {
    void on_first_frame() override {
      // Without a controller the start is skipped silently, and the banner and tank checks at the
      // end of the test would then fail.
      if (Complete::GameManager::manager) Complete::GameManager::manager->start_spawn();
    }
  };
  {
    // The inner block ends the scope before build() runs, so the loader already exists when the
    // controller is made.
    rb::BuildScope scope;
    rb::GameObject::create("Loader").add_component<Starter>();
  }
  build(rbtest::box_tank(), false);
  ASSERT_TRUE(Complete::GameManager::bullet_parent);
  EXPECT_EQ(gm->tank_list.size(), 2u);
  EXPECT_EQ(message(), "WAVE 1");
  EXPECT_TRUE(shown(gm->round_canvas)) << "the controller's set-up hid the banner after the round showed it";
  EXPECT_FALSE(gm->winner_canvas->active_self());
}
