// Engine services added or removed while a frame is walking them: the first
// animator or canvas of a run registers its service from inside a physics
// callback, in the middle of the simulate walk.
#include <vector>

#include "support/EngineFixture.h"

namespace {

struct Counting : rb::Service {
  int frames = 0;
  void end_of_frame() override { ++frames; }
};

// Adds many services from its first simulate call, enough to move the list.
struct Spawner : rb::Service {
  std::vector<Counting>* spawned = nullptr;
  bool done = false;
  void simulate(float) override {
    if (done) return;
    done = true;
    for (auto& c : *spawned) rb::Engine::add_service(&c, -1);
  }
};

// Removes its partner the first time it runs.
struct Remover : rb::Service {
  rb::Service* partner = nullptr;
  void end_of_frame() override {
    if (partner) rb::Engine::remove_service(partner);
    partner = nullptr;
  }
};

struct Never : rb::Service {
  int calls = 0;
  void end_of_frame() override { ++calls; }
};

class ServiceWalk : public rbtest::EngineTest {};

TEST_F(ServiceWalk, ServicesAddedMidFrameRunFromTheNextWalkOn) {
  std::vector<Counting> spawned(64);
  Spawner spawner;
  spawner.spawned = &spawned;
  Counting after;  // walked after the spawner, from a list that has moved
  rb::Engine::add_service(&spawner, 0);
  rb::Engine::add_service(&after, 1);
  while (!spawner.done) step();
  step(2);
  for (auto& c : spawned) {
    EXPECT_EQ(c.frames, 3);  // the adding frame's end, then two more
    rb::Engine::remove_service(&c);
  }
  rb::Engine::remove_service(&spawner);
  rb::Engine::remove_service(&after);
}

TEST_F(ServiceWalk, AServiceRemovedMidWalkIsNotCalled) {
  Remover remover;
  Never gone;
  remover.partner = &gone;
  rb::Engine::add_service(&remover, 0);
  rb::Engine::add_service(&gone, 1);  // walked after the remover
  step(2);
  EXPECT_EQ(gone.calls, 0);
  rb::Engine::remove_service(&remover);
}

}  // namespace
