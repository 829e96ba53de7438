/*
 * Holds the clock and the application flags in file-level variables and answers reads from them.
 * Nothing here advances time: whoever calls Time::state() writes the fields directly. While
 * in_step is set, delta_time and time switch to the physics step's values, but the unscaled
 * readings do not.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace rb {

namespace {
Time::State g_time;
int g_target_fps = -1;
bool g_quit = false;
bool g_headless = true;
}  // namespace

Time::State& Time::state() { return g_time; }
void Time::reset() { g_time = State{}; }
float Time::delta_time() { return g_time.in_step ? kFixedStep : g_time.delta; }
float Time::step_blend() {
  // With 0.005 s accumulated and 0.01 s drawn ahead, 0.015 / 0.02 gives about 0.75; a larger sum
  // stops at 1.
  const double k = (g_time.accumulator + g_time.draw_ahead) / kFixedStep;
  return static_cast<float>(k < 0 ? 0 : k > 1 ? 1 : k);
}
float Time::unscaled_delta_time() { return g_time.unscaled_delta; }
double Time::time() { return g_time.in_step ? g_time.fixed_time : g_time.time; }
double Time::unscaled_time() { return g_time.unscaled_time; }
float Time::time_scale() { return g_time.scale; }
void Time::set_time_scale(float s) { g_time.scale = (std::isfinite(s) && s > 0) ? s : 0.0f; }
long Time::frame_count() { return g_time.frame; }
bool Time::in_physics_step() { return g_time.in_step; }

void Application::set_target_frame_rate(int fps) { g_target_fps = fps; }
int Application::target_frame_rate() { return g_target_fps; }
void Application::quit() { g_quit = true; }
bool Application::quit_requested() { return g_quit; }
// The headless flag is left as it was.
void Application::reset() {
  g_target_fps = -1;
  g_quit = false;
}
bool Application::headless() { return g_headless; }
void Application::set_headless(bool on) { g_headless = on; }

}  // namespace rb
