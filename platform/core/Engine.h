#pragma once
// The frame loop. One call runs one frame, in this order:
//   input and pointer events; pending first-frame steps; zero or more physics
//   steps of 0.02 s (per-step calls, simulation, contact callbacks);
//   per-frame steps; timed sequences; animators, particles and audio;
//   late per-frame steps; end-of-frame destruction and scene loads; drawing.
// Services (physics, rendering, audio, the interface) plug in as hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rb {

class Component;
class GameObject;

class Service {
 public:
  virtual ~Service() = default;
  virtual void poll_input() {}
  virtual void before_steps() {}
  virtual void simulate(float /*dt*/) {}
  virtual void animate(float /*dt*/, float /*unscaled_dt*/) {}
  virtual void end_of_frame() {}
  virtual void draw() {}
  // Everything is being torn down (tests, or the end of the program).
  virtual void reset() {}
};

class Engine {
 public:
  // `real_dt` is the unscaled time since the last frame. A window that runs
  // several ticks for one displayed frame draws only the last (`draw`).
  static void run_frame(double real_dt, bool draw = true);
  // Draws the world as it stands, `ahead` seconds of real time past the last
  // tick (bodies blend that much further): a display frame with no tick due.
  static void draw_only(double ahead);
  // Reads the devices with no tick (a replay paused in a window still
  // hears its keys).
  static void poll_input_only();
  // Tears down every object, scene, sequence and service state.
  static void reset();

  // Services live as long as the program; lower `order` runs first.
  static void add_service(Service* s, int order = 0);
  static void remove_service(Service* s);

  static size_t object_count();

  // Lifecycle plumbing used by GameObject, Component and the build scope.
  static void register_component(Component& c);
  static void component_became_live(Component& c);
  static void request_destroy(GameObject& o, double at_time);
  static void request_destroy(Component& c);
  static void run_pending_starts();
  static void destroy_pending();           // end of frame
  static void destroy_all_now();           // a replacing scene load
  static void destroy_scene_objects_now(void* scene);
  static void wake(std::vector<GameObject*>& objects);
  static bool building();
  static void begin_build();
  static void end_build();
  static void for_each_object(const std::function<void(GameObject&)>& fn);

 private:
  static void sort_behaviours(int hook);
  template <class F> static void dispatch(int hook, F&& step);
  static void destroy_component_now(Component& c);
  static void destroy_object_now(GameObject& root);
};

}  // namespace rb
