/*
 * Steps a CameraShake frame by frame and compares its camera's local position with the rest
 * position (1, 2, 3) set by the fixture. Shake hands back a Sequence, and the loops step until its
 * running() turns false. Frame counts follow from 60 steps to a second. Overlaps and interruptions
 * are judged against that same rest position, not against where a shake began.
 */
#include "common/CameraShake.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using rbtest::EngineTest;

class CameraShakeTest : public EngineTest {
 protected:
  CameraShake* shake = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    auto& cam = rb::GameObject::create("Main Camera");
    // Placed before the component is added, so (1, 2, 3) is the rest position at whatever moment
    // the component reads it.
    cam.transform().set_local_position(rb::Vec3(1, 2, 3));
    shake = &cam.add_component<CameraShake>();
  }
};

TEST_F(CameraShakeTest, TheSceneInstanceIsSetWhenCreated) { EXPECT_EQ(CameraShake::instance.get(), shake); }

TEST_F(CameraShakeTest, ZeroOrNegativeDurationOnlyRestores) {
  for (float d : {0.0f, -1.0f}) {
    rb::Sequence s = shake->Shake(d, 0.5f);
    EXPECT_FALSE(s.running());
    EXPECT_EQ(shake->transform().local_position(), rb::Vec3(1, 2, 3));
  }
}

TEST_F(CameraShakeTest, ShakesWithinItsMagnitudeOnTheScreenPlaneThenReturns) {
  rb::Sequence s = shake->Shake(0.2f, 0.2f);
  int frames = 0;
  while (s.running()) {
    const rb::Vec3 d = shake->transform().local_position() - rb::Vec3(1, 2, 3);
    EXPECT_LE(std::abs(d.x), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(d.y), 0.2f + 1e-5f);
    EXPECT_EQ(d.z, 0);
    step();
    ++frames;
  }
  // 0.2 s at 60 frames a second is 12 frames; one either way absorbs rounding in the summed time.
  EXPECT_NEAR(frames, 12, 1);
  EXPECT_EQ(shake->transform().local_position(), rb::Vec3(1, 2, 3));
}

TEST_F(CameraShakeTest, AShakeOutlivesTheComponentThatAskedForIt) {
  struct Asker : rb::Component {};
  auto& tank = rb::GameObject::create("tank");
  tank.add_component<Asker>();
  rb::Sequence s = CameraShake::instance->Shake(1.0f, 0.1f);
  rb::destroy(tank);
  // Ten frames are a sixth of this one-second shake, so it cannot have ended by itself yet.
  step(10);
  EXPECT_TRUE(s.running());
}

// A laser shot during a hit's shake: the camera comes back to rest when the
// last shake ends, not to wherever the laser's shake found it.
TEST_F(CameraShakeTest, OverlappingShakesReturnToTheRestPosition) {
  rb::Sequence hit = shake->Shake(0.2f, 0.2f);
  step(5);
  // The second shake must begin off rest, or a shake that returns to its own starting point would
  // pass too.
  ASSERT_NE(shake->transform().local_position(), rb::Vec3(1, 2, 3));
  rb::Sequence laser = shake->Shake(1.6f, 0.2f);
  while (hit.running()) step();
  while (laser.running()) {
    const rb::Vec3 d = shake->transform().local_position() - rb::Vec3(1, 2, 3);
    EXPECT_LE(std::abs(d.x), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(d.y), 0.2f + 1e-5f);
    step();
  }
  EXPECT_EQ(shake->transform().local_position(), rb::Vec3(1, 2, 3));
}

TEST_F(CameraShakeTest, AShakeStoppedWithItsCameraStillPutsItBack) {
  shake->Shake(1.0f, 0.3f);
  step(5);
  shake->game_object().set_active(false);
  // No step comes before this check: switching the object off must itself restore the position.
  EXPECT_EQ(shake->transform().local_position(), rb::Vec3(1, 2, 3));
  shake->game_object().set_active(true);
  rb::Sequence s = shake->Shake(0.1f, 0.3f);
  while (s.running()) step();
  EXPECT_EQ(shake->transform().local_position(), rb::Vec3(1, 2, 3));
}

// The three entry points other parts call by name: each shakes for its own
// duration, within its own magnitude.
TEST_F(CameraShakeTest, NamedShakesUseTheirDurationAndMagnitude) {
  const struct {
    const char* name;
    void (*start)(CameraShake&);
    float duration, magnitude;
  } cases[] = {
      {"shaker", [](CameraShake& s) { s.shaker(); }, 0.4f, 0.4f},
      {"damage_shake", [](CameraShake& s) { s.damage_shake(0.25f); }, 0.25f, 0.25f},
      {"laser_shake", [](CameraShake& s) { s.laser_shake(0.5f, 0.05f); }, 0.5f, 0.05f},
  };
  const rb::Vec3 rest(1, 2, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(*shake);
    // Keeps the last frame seen off rest: 0.4 s should give about 24. The 60 frames outlast the
    // longest case, which needs 30.
    int last_moved = -1;
    float widest = 0;
    for (int f = 0; f < 60; ++f) {
      const rb::Vec3 d = shake->transform().local_position() - rest;
      widest = std::max({widest, std::abs(d.x), std::abs(d.y)});
      if (d != rb::Vec3(0)) last_moved = f;
      step();
    }
    EXPECT_LE(widest, c.magnitude + 1e-5f);
    // The lower bound catches a shake that hardly moves or uses a smaller magnitude: 0.4 must
    // reach beyond 0.08 somewhere.
    EXPECT_GT(widest, c.magnitude * 0.2f);
    EXPECT_NEAR(last_moved, c.duration * 60, 2);
    EXPECT_EQ(shake->transform().local_position(), rest);
  }
}
