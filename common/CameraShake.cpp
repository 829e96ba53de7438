#include "common/CameraShake.h"

#include "common/Tuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

rb::Ref<CameraShake> CameraShake::instance;

// Counts a shake for as long as its sequence lives, however it ends (a
// sequence stopped with its object never reaches its last line). The last
// one to go puts the camera back at rest.
struct CameraShake::Running {
  CameraShake& shake;
  explicit Running(CameraShake& s) : shake(s) {
    if (shake.running_++ == 0) shake.rest_ = shake.transform().local_position();
  }
  ~Running() {
    if (--shake.running_ == 0) shake.transform().set_local_position(shake.rest_);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

void CameraShake::on_created() { instance = this; }

void CameraShake::shaker() { Shake(tuning::kBombShakeSeconds, tuning::kBombShakeAmount); }

rb::Sequence CameraShake::Shake(float duration, float magnitude) {
  return start_sequence(shake_task(duration, magnitude));
}

rb::Task CameraShake::shake_task(float duration, float magnitude) {
  // Overlapping shakes all shake about the first one's rest position;
  // restoring what each saw when it started would leave the camera off
  // centre for good after an overlap.
  const Running running(*this);
  float elapsed = 0;
  while (elapsed < duration) {
    const float x = rb::Random::range_float(-1, 1) * magnitude;
    const float y = rb::Random::range_float(-1, 1) * magnitude;
    transform().set_local_position(rest_ + rb::Vec3(x, y, 0));
    elapsed += rb::Time::delta_time();
    co_await rb::next_frame();
  }
}
