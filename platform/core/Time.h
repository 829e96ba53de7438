#pragma once
// Frame time as the game logic reads it. The frame loop (Engine) writes it.
namespace rb {

class Time {
 public:
  // Scaled and capped; inside a physics step it reads the step length.
  static float delta_time();
  static float unscaled_delta_time();
  // Scaled seconds since start; inside a physics step, the step's time.
  static double time();
  static double unscaled_time();
  static float time_scale();
  static void set_time_scale(float scale);  // negative or non-finite reads as 0
  static float fixed_delta_time() { return kFixedStep; }
  static long frame_count();
  static bool in_physics_step();
  // How far scaled time has run past the last physics step, as a fraction of
  // a step in [0, 1]: what drawing blends a body's last two placements by.
  // A display frame drawn between two ticks adds the real time since the
  // last tick, so motion stays smooth at any display rate.
  static float step_blend();

  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxDelta = 0.333f;

  // Frame loop side.
  struct State {
    float delta = 0, unscaled_delta = 0, scale = 1;
    double time = 0, unscaled_time = 0, fixed_time = 0, accumulator = 0;
    double draw_ahead = 0;  // scaled seconds drawn past the last tick (drawing only)
    long frame = 0;
    bool in_step = false;
  };
  static State& state();
  static void reset();
};

class Application {
 public:
  // 0 or less: no cap.
  static void set_target_frame_rate(int fps);
  static int target_frame_rate();
  static void quit();
  static bool quit_requested();
  static void reset();
  // True when there is no window (the simulation runner and tests).
  static bool headless();
  static void set_headless(bool on);
};

}  // namespace rb
