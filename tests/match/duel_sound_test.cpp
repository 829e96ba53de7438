// The sound of a duel: a headless duel makes none of the game's clips,
// though its tanks drive, fire and blow up with them; each tank is heard
// from its own side of the screen.
#include <nlohmann/json.hpp>
#include <string>

#include "content/Content.h"
#include "content/sounds/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixControl.h"
#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

namespace snd = content::sounds;

class DuelSoundTest : public rbtest::EngineTest {
 protected:
  void TearDown() override {
    // Capture is switched off here, not in the test body, because TearDown also runs after a
    // failed ASSERT.
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }
};

TEST_F(DuelSoundTest, AHeadlessBotDuelSynthesisesNoClip) {
  rb::AudioService::start(rb::AudioMode::Headless);
  rb::EventLog::capture(true);
  // The count may already be above zero from earlier tests in the same process, so only its change
  // across the duel is compared.
  const long made_before = rb::AudioClip::made_count();
  content::register_content({"both"});
  rb::SceneManager::load_now("2Player");
  // No key is pressed here; the run has to outlast the 3 s round start for any shot to be fired.
  step_seconds(15);
  int shots = 0;
  for (const auto& e : rb::EventLog::captured()) shots += e["event"] == "shot" ? 1 : 0;
  // Without a shot, the unchanged clip count below would prove nothing.
  EXPECT_GT(shots, 0) << "the tanks fired, so their sounds were played";
  EXPECT_EQ(rb::AudioClip::made_count(), made_before);
  for (const char* name : {snd::kEngineIdle, snd::kEngineDrive, snd::kShotNormal, snd::kMusicMenu})
    EXPECT_FALSE(snd::get(name)->ready()) << name;
  // The checks above are EXPECTs, which carry on after a failure, so the shutdown is still
  // reached.
  rb::AudioService::shutdown();
}

TEST_F(DuelSoundTest, EachTankIsHeardFromItsOwnSideOfTheScreen) {
  content::register_content({});
  rb::SceneManager::load_now("2Player");
  step(2);
  auto* gm = Complete::GameManager::manager.get();
  ASSERT_TRUE(gm);
  rb::AudioListener* ears = rb::AudioListener::current();
  ASSERT_TRUE(ears) << "the match camera carries the listener";
  // The pose is filled by hand from the listener, so panning is checked without starting the audio
  // service.
  rb::ListenerPose pose;
  pose.position = ears->transform().position();
  pose.right = ears->transform().right();
  pose.half_width = ears->half_width;
  const float pans[2] = {stereo_pan(pose, gm->m_Tanks[0]->m_Instance->transform().position()),
                         stereo_pan(pose, gm->m_Tanks[1]->m_Instance->transform().position())};
  // Negative pans are left and positive right; a nearly central -0.2 would fail too.
  EXPECT_LT(pans[0], -0.3f) << "player 1 starts on the left";
  EXPECT_GT(pans[1], 0.3f) << "player 2 on the right";
  for (int i = 0; i < 2; ++i) {
    rb::GameObject& tank = *gm->m_Tanks[i]->m_Instance;
    int sources = 0;
    // The pans above are only computed; each source must also be spatial for its position to
    // count.
    for (rb::AudioSource* s : tank.get_components_in_children<rb::AudioSource>(true)) {
      ++sources;
      EXPECT_TRUE(s->spatial()) << "player " << i + 1 << ": a source on " << s->game_object().name();
    }
    // With no sources found, the loop would check nothing and pass.
    EXPECT_GE(sources, 2) << "engine and gun at least";
  }
}

}  // namespace
