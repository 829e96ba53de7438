// The end of a duel: the label over the winner, the winner's spin and the
// winner screen, timed from the frame the deciding round ended.
#include "MatchFixture.h"
#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

using rbtest::MatchTest;

namespace {

class EndOfMatchTest : public MatchTest {
 protected:
  rb::AudioSource* music = nullptr;
  rb::Animator* halves[2] = {};

  // Builds with `start` false so that the music and both animators are attached before
  // start_spawn() sets the match going. The real tank template replaces the fixture's plain box.
  void build_with_winner_screen() {
    build(content::templates::tank(), false);
    music = &gm->winner_canvas->add_component<rb::AudioSource>();
    music->set_clip(content::sounds::get(content::sounds::kMusicWinner));
    music->set_loop(true);
    for (int i = 0; i < 2; ++i) {
      auto& half = rb::GameObject::create(i ? "Up" : "Down", &gm->winner_canvas->transform());
      halves[i] = &half.add_component<rb::Animator>();
      // Starting disabled is what gives the later enabled() checks their meaning: only the match
      // can have switched the halves on.
      halves[i]->set_enabled(false);
    }
    gm->winner_down = halves[0];
    gm->winner_up = halves[1];
    gm->start_spawn();
  }
  // Plays to the deciding round: player 1's tank falls, player 2 survives.
  double decide() {
    play_round();
    tank(0).set_active(false);
    step();
    // The step above gives the round loop a frame to notice the fallen tank; the time returned
    // here is the zero point for the offsets the tests measure.
    return rb::Time::time();
  }
};

TEST_F(EndOfMatchTest, LabelThenSpinThenWinnerScreenAtTheirTimes) {
  build_with_winner_screen();
  const double ended = decide();
  rb::GameObject& winner = tank(1);
  const rb::Vec3 start = winner.transform().position();
  // -1 means not seen yet. Each time is recorded once, on the first frame that shows the event,
  // and an event that never comes stays at -1 and fails its EXPECT_NEAR.
  double label_at = -1, rise_at = -1, screen_at = -1;
  float highest = 0;
  while (rb::Time::time() < ended + 4.5) {
    step();
    const double t = rb::Time::time() - ended;
    if (label_at < 0 && shown(gm->victory_canvas)) {
      label_at = t;
      const rb::Vec3 at = gm->victory_canvas->transform().position();
      // Comparing with the starting position works because the label appears at about 0.8 s,
      // before the tank begins to rise at about 1.5 s.
      EXPECT_EQ(at, start + rb::Vec3(-2, 4, 0)) << "the label floats over the survivor";
    }
    const float y = winner.transform().position().y;
    if (rise_at < 0 && y > start.y) rise_at = t;
    // screen_at is updated only further down, so the frame on which the winner screen opens is
    // still checked for a hidden label.
    if (rise_at >= 0 && screen_at < 0) {
      EXPECT_FALSE(shown(gm->victory_canvas)) << "no label while spinning";
    }
    highest = std::max(highest, y);
    if (screen_at < 0 && shown(gm->winner_canvas)) screen_at = t;
  }
  const double frame = 1.0 / 60;
  // Events are sampled once a frame, so the tolerance is one and a half frames, 0.025 s.
  EXPECT_NEAR(label_at, 0.8, 1.5 * frame);
  EXPECT_NEAR(rise_at, 1.5, 1.5 * frame);
  EXPECT_NEAR(screen_at, 3.5, 1.5 * frame);
  // It rises while the spin speeds up to 10 degrees a frame, then settles.
  EXPECT_GT(highest, 0.5f);
  EXPECT_LE(highest, 2.0f);
  EXPECT_LT(winner.transform().position().y, 0.2f);
  EXPECT_FALSE(shown(gm->victory_canvas));
  EXPECT_FALSE(tank(0).active_self()) << "the loser stays down";

  EXPECT_FALSE(cam->orthographic) << "the winner screen looks in perspective";
  EXPECT_TRUE(halves[0]->enabled());
  EXPECT_TRUE(halves[1]->enabled());
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(events("winner_screen").size(), 1u);
  EXPECT_EQ(gm->win_m_MessageText->text, "") << "no round message over the winner screen";
  EXPECT_EQ(gm->m_RoundNumber, 1);
}

TEST_F(EndOfMatchTest, TheWinnerSpinsAboutItsOwnAxisAndTheModelTakesItsColour) {
  rb::Store::set_string("p2_color", "20C040");
  build_with_winner_screen();
  const double ended = decide();
  const rb::Vec3 start = tank(1).transform().position();
  float turned = 0, last = tank(1).transform().euler_angles().y;
  while (rb::Time::time() < ended + 3.6) {
    step();
    const float y = tank(1).transform().euler_angles().y;
    float d = y - last;
    // The angle wraps at 360: going from 355 to 5 gives -350, which becomes a turn of 10. This
    // holds as long as the tank turns less than 180 degrees in a frame.
    if (d < -180) d += 360;
    turned += d;
    last = y;
    const rb::Vec3 p = tank(1).transform().position();
    EXPECT_FLOAT_EQ(p.x, start.x);
    EXPECT_FLOAT_EQ(p.z, start.z);
  }
  // Up to 10 degrees a frame for two seconds.
  EXPECT_GT(turned, 360);
  // Two seconds at 60 frames and 10 degrees a frame would be 1200; the spin has to speed up first,
  // so the total stays below that.
  EXPECT_LT(turned, 1200);
  const auto* r = gm->mobile_win_player_color->get_component<rb::MeshRenderer>();
  EXPECT_EQ(r->drawn_material().color, rb::Color(0x20 / 255.0f, 0xC0 / 255.0f, 0x40 / 255.0f, 1));
  EXPECT_EQ(gm->mobile_winner_canvas_text->text, "PLAYER 2 WINS!");
  EXPECT_EQ(gm->mobile_winner_canvas_text->color, r->drawn_material().color);
}

TEST_F(EndOfMatchTest, WinnerScreenStaysSilentWithSoundOff) {
  rb::Store::set_int("sounds_close", 1);
  build_with_winner_screen();
  const double ended = decide();
  while (rb::Time::time() < ended + 3.6) step();
  // Silence means something only once the screen is really up; otherwise the music would simply
  // not have been due yet.
  ASSERT_TRUE(shown(gm->winner_canvas));
  EXPECT_FALSE(music->is_playing());
}

// The score sound follows every blink except the one after the match was
// decided.
TEST_F(EndOfMatchTest, NoScoreSoundAfterTheDecidingRound) {
  build_with_winner_screen();
  // The fixture leaves score_sound unset, so a real clip is assigned before the deciding round;
  // without one there would be nothing to play and the test would pass for the wrong reason.
  gm->score_sound = content::sounds::get(content::sounds::kScore);
  const double ended = decide();
  bool any = false;
  while (rb::Time::time() < ended + 4.5) {
    step();
    any = any || !gm->score_source->one_shots().empty();
  }
  EXPECT_FALSE(any);
  // The point was still counted, so the silence does not come from the scoring having been
  // skipped.
  EXPECT_EQ(gm->p2_score->text, "1");
}

}  // namespace
