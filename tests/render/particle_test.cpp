// Particle systems simulated on the CPU through the frame loop.
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

// Simulates particle systems by running the fixture's frame loop and reads back their counts,
// positions, velocities and colours. Each test gets a component from make(), overrides the fields
// it needs and then advances time with step() or step_seconds(). Particles start motionless and
// live 10 s, so a test that needs deaths sets a shorter lifetime.
class ParticleTest : public rbtest::EngineTest {
 protected:
  ParticleSystem& make(const char* name = "Smoke") {
    auto& p = GameObject::create(name).add_component<ParticleSystem>();
    p.start_lifetime = 10;
    p.start_speed = 0;
    return p;
  }
};

TEST_F(ParticleTest, EmitsAtItsRateAndBurstsOncePerCycle) {
  auto& p = make();
  p.emission_rate = 30;
  p.duration = 1;
  p.looping = true;
  p.bursts = {{0.5f, 7}};
  step_seconds(1.0);
  // 30 a second for one second plus the burst of 7 at 0.5 s makes 37, and the second cycle brings
  // it to 74. None die within the 2 s. The tolerance of one allows for emission landing either
  // side of a frame.
  EXPECT_NEAR(p.particle_count(), 30 + 7, 1);
  step_seconds(1.0);
  EXPECT_NEAR(p.particle_count(), 2 * (30 + 7), 1);
}

TEST_F(ParticleTest, OneShotEndsThenStopsPlayingWhenTheLastParticleDies) {
  auto& p = make();
  p.looping = false;
  p.duration = 0.5f;
  p.emission_rate = 0;
  p.bursts = {{0, 20}};
  p.start_lifetime = 1;
  step();
  EXPECT_EQ(p.particle_count(), 20);
  EXPECT_TRUE(p.is_playing());
  // Emission ends at 0.5 s but the burst lives for 1 s, so at about 0.6 s the system still plays
  // without emitting. At about 1.2 s the last particle is gone.
  step_seconds(0.6);
  EXPECT_FALSE(p.is_emitting());
  EXPECT_TRUE(p.is_playing());  // still alive
  step_seconds(0.6);
  EXPECT_EQ(p.particle_count(), 0);
  EXPECT_FALSE(p.is_playing());
  // Playing a finished system starts its cycle afresh, so the burst at time 0 fires again.
  p.play();
  step();
  EXPECT_EQ(p.particle_count(), 20);
}

TEST_F(ParticleTest, LocalSpaceFollowsTheObjectWorldSpaceStaysBehind) {
  auto& local = make("Local");
  auto& world = make("World");
  world.simulation_space = SimulationSpace::World;
  for (ParticleSystem* p : {&local, &world}) {
    p->emission_rate = 0;
    // Both emit at the origin before their objects move, so only the simulation space decides
    // whether the particle ends near x = 5 or stays near 0.
    p->emit(1);
    p->transform().set_position({5, 0, 0});
  }
  step();
  EXPECT_NEAR(local.world_position(local.particles()[0]).x, 5, 1.01f);  // within the emitter's radius
  EXPECT_NEAR(world.world_position(world.particles()[0]).x, 0, 1.01f);
}

TEST_F(ParticleTest, StopClearsOnRequestAndDeactivatingClearsAll) {
  auto& p = make();
  p.emission_rate = 100;
  step_seconds(0.2);
  ASSERT_GT(p.particle_count(), 10);
  p.stop();
  const int alive = p.particle_count();
  step();
  EXPECT_EQ(p.particle_count(), alive);  // no new ones, the old ones live on
  p.stop(true);
  EXPECT_EQ(p.particle_count(), 0);
  p.play();
  step_seconds(0.2);
  p.game_object().set_active(false);
  EXPECT_EQ(p.particle_count(), 0);
  EXPECT_FALSE(p.is_playing());
  p.game_object().set_active(true);  // play on awake again
  step_seconds(0.2);
  EXPECT_GT(p.particle_count(), 0);
}

TEST_F(ParticleTest, CapAndGravityAndFadeOverLifetime) {
  auto& p = make();
  p.max_particles = 50;
  p.emission_rate = 1000;
  p.gravity_modifier = 1;
  p.start_lifetime = 2;
  p.start_color = Color(1, 0, 0, 1);
  p.end_tint = Color(1, 1, 1, 0);
  p.end_size = 3;
  step_seconds(1.0);
  EXPECT_EQ(p.particle_count(), 50);
  // At 1000 a second the cap of 50 is reached after about 0.05 s, so the first particle is nearly
  // 1 s old, half its lifetime. Alpha going from 1 to 0 then reads 0.5, and size reads 2, halfway
  // from 1 to 3.
  const Particle& oldest = p.particles()[0];
  EXPECT_LT(oldest.velocity.y, -5);  // about 9.81 m/s^2 for a second
  const Color c = p.current_color(oldest);
  EXPECT_NEAR(c.a, 0.5f, 0.05f);
  EXPECT_NEAR(p.current_size(oldest), 2, 0.1f);
}

TEST_F(ParticleTest, ScaledTimeDrivesIt) {
  auto& p = make();
  p.emission_rate = 60;
  // At normal speed this half second would emit about 30. The scale is global, so it is set back
  // to 1 at the end.
  Time::set_time_scale(0);
  step_seconds(0.5);
  EXPECT_EQ(p.particle_count(), 0);
  Time::set_time_scale(1);
}

}  // namespace
