// The sound of a duel: a headless duel makes none of the game's clips,
// though its tanks drive, fire and blow up with them.
#include <string>

#include "content/Content.h"
#include "content/sounds/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

namespace snd = content::sounds;

class DuelSoundTest : public rbtest::EngineTest {
 protected:
  void TearDown() override {
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }
};

TEST_F(DuelSoundTest, AHeadlessBotDuelSynthesisesNoClip) {
  rb::AudioService::start(rb::AudioMode::Headless);
  rb::EventLog::capture(true);
  const long made_before = rb::AudioClip::made_count();
  content::register_content({"both"});
  rb::SceneManager::load_now("2Player");
  step_seconds(15);
  int shots = 0;
  for (const auto& e : rb::EventLog::captured()) shots += e["event"] == "shot" ? 1 : 0;
  EXPECT_GT(shots, 0) << "the tanks fired, so their sounds were played";
  EXPECT_EQ(rb::AudioClip::made_count(), made_before);
  for (const char* name : {snd::kEngineIdle, snd::kEngineDrive, snd::kShotNormal, snd::kMusicMenu})
    EXPECT_FALSE(snd::get(name)->ready()) << name;
  rb::AudioService::shutdown();
}

}  // namespace
