#include "platform/anim/AnimatorService.h"

#include <algorithm>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace rb {

namespace {

class Service final : public rb::Service {
 public:
  std::vector<Animator*> live;

  void animate(float dt, float unscaled_dt) override {
    // An event may enable, disable or add animators: walk a snapshot and
    // skip those that left meanwhile.
    std::vector<Ref<Animator>> now(live.begin(), live.end());
    for (auto& r : now) {
      Animator* a = r.get();
      if (!a || std::find(live.begin(), live.end(), a) == live.end()) continue;
      a->advance(a->update_mode == AnimatorUpdateMode::UnscaledTime ? unscaled_dt : dt);
    }
  }
  void reset() override { live.clear(); }
};

Service& S() {
  static Service* s = [] {
    auto* svc = new Service;  // lives as long as the program, like every service
    Engine::add_service(svc, 50);
    return svc;
  }();
  return *s;
}

}  // namespace

namespace anim_service {

void add(Animator& a) {
  auto& v = S().live;
  if (std::find(v.begin(), v.end(), &a) == v.end()) v.push_back(&a);
}

void remove(Animator& a) {
  auto& v = S().live;
  v.erase(std::remove(v.begin(), v.end(), &a), v.end());
}

}  // namespace anim_service
}  // namespace rb
