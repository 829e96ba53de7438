#pragma once
// What the game asks of the machine's input devices beyond reading them:
// the system pointer shown or hidden (while a picture stands in for it),
// typed text switched on and off (a phone shows its on-screen keyboard for
// it), and a short rumble of the gamepads. The window backend carries them
// out; with no window (headless runs, most tests) they only record what
// was asked, and a window opened later starts from that.
namespace rb {

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  virtual void show_system_pointer(bool shown) = 0;
  virtual void set_text_input(bool on) = 0;
  // Motor strengths 0..1 for `seconds`; pads without motors ignore it.
  virtual void rumble(float low, float high, float seconds) = 0;
};

class Device {
 public:
  // The window installs its backend while it is open (null: none). A new
  // backend is told a hidden pointer or text input switched on, if asked
  // for before it came.
  static void set_backend(DeviceBackend* backend);
  static DeviceBackend* backend();

  // Passed on only when it changes.
  static void show_system_pointer(bool shown);
  static bool system_pointer_shown();
  static void start_text_input();
  static void stop_text_input();
  static bool text_input_on();
  // Values are clamped to 0..1 and 0..10 s; without a backend nothing happens.
  static void rumble(float low, float high, float seconds);
};

}  // namespace rb
