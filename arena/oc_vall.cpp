/*
 * Counts time down each frame; at zero it refills the countdown, flips the direction and restarts
 * the slide clock, and move() then places the object by the time elapsed since.
 */
#include "arena/oc_vall.h"

#include "platform/core/GameObject.h"
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void oc_vall::on_first_frame() {
  time_first = time;
  startTime = rb::Time::time();
  start_pos = transform().position();
  journeyLength = glm::distance(start_pos, end_pos);
  // Starts true so that the first flip gives false, the slide out to end_pos.
  open = true;
  if (journeyLength <= 0) rb::log::error("oc_vall \"", game_object().name(), "\": end_pos is where it starts; it stays put");
}

void oc_vall::on_frame() {
  if (time > 0) {
    time -= rb::Time::delta_time();
  } else {
    starting = true;
    time = time_first;
    open = !open;
    startTime = rb::Time::time();
  }
  if (starting) move(open);
}

void oc_vall::move(bool end) {
  journeyLength = glm::distance(start_pos, end_pos);
  // Both ends in one place: nothing to slide (and no division by zero).
  if (journeyLength <= 0) return;
  // At speed 3 over 6 units, 1 second gives t = 0.5; from 2 seconds on the clamp holds it at the
  // end.
  const float t = std::clamp(static_cast<float>((rb::Time::time() - startTime) * speed / journeyLength), 0.0f, 1.0f);
  transform().set_position(end ? glm::mix(end_pos, start_pos, t) : glm::mix(start_pos, end_pos, t));
}
