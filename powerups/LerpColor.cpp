/*
 * Each frame moves the material's colour part of the way to a random target, then lands exactly on
 * it and draws the next.
 */
#include "powerups/LerpColor.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace {
rb::Color random_colour() {
  const float r = rb::Random::range_float(0, 1);
  const float g = rb::Random::range_float(0, 1);
  const float b = rb::Random::range_float(0, 1);
  return rb::Color(r, g, b, 1);
}
}  // namespace

void LerpColor::on_first_frame() { targetColor = random_colour(); }

void LerpColor::on_frame() {
  if (!mat) return;
  const float dt = rb::Time::delta_time();
  if (timeLeft <= dt) {
    mat->color = targetColor;
    targetColor = random_colour();
    timeLeft = smooth;
    return;
  }
  // With 2 s left and dt 0.5 this covers a quarter of the gap, and next frame a third of the rest:
  // equal steps.
  mat->color = rb::color_lerp(mat->color, targetColor, dt / timeLeft);
  timeLeft -= dt;
}
