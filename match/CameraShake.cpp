#include "match/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

rb::Ref<CameraShake> CameraShake::instance;

void CameraShake::on_created() { instance = this; }

rb::Sequence CameraShake::Shake(float duration, float magnitude) {
  return start_sequence(shake_task(duration, magnitude));
}

rb::Task CameraShake::shake_task(float duration, float magnitude) {
  // A shake that starts while another runs remembers the displaced position;
  // that is how overlapping shakes have always behaved here.
  const rb::Vec3 start = transform().local_position();
  float elapsed = 0;
  while (elapsed < duration) {
    const float x = rb::Random::range_float(-1, 1) * magnitude;
    const float y = rb::Random::range_float(-1, 1) * magnitude;
    transform().set_local_position(start + rb::Vec3(x, y, 0));
    elapsed += rb::Time::delta_time();
    co_await rb::next_frame();
  }
  transform().set_local_position(start);
}
