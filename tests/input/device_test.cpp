// What the game asks of the devices reaches the window's backend: the
// pointer only when it changes, a backend installed late learns what was
// asked before it, and rumble strengths stay in range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/input/Device.h"

namespace {

struct Recording : rb::DeviceBackend {
  std::vector<std::string> calls;
  void show_system_pointer(bool shown) override { calls.push_back(shown ? "pointer shown" : "pointer hidden"); }
  void set_text_input(bool on) override { calls.push_back(on ? "text on" : "text off"); }
  void rumble(float low, float high, float seconds) override {
    calls.push_back("rumble " + std::to_string(low) + " " + std::to_string(high) + " " + std::to_string(seconds));
  }
};

TEST(Device, RequestsReachTheBackendAndALateOneLearnsThem) {
  using rb::Device;
  Device::set_backend(nullptr);
  Device::rumble(1, 1, 1);  // nobody to tell: nothing happens
  Device::show_system_pointer(false);
  Device::start_text_input();
  Recording late;
  Device::set_backend(&late);
  EXPECT_EQ(late.calls, (std::vector<std::string>{"pointer hidden", "text on"}));

  late.calls.clear();
  Device::show_system_pointer(false);  // no change: not passed on
  Device::show_system_pointer(true);
  Device::stop_text_input();
  Device::rumble(2, -1, 0.25f);
  Device::rumble(std::numeric_limits<float>::quiet_NaN(), 0.5f, 1e9f);
  EXPECT_EQ(late.calls, (std::vector<std::string>{"pointer shown", "text off", "rumble 1.000000 0.000000 0.250000",
                                                  "rumble 0.000000 0.500000 10.000000"}));
  EXPECT_TRUE(Device::system_pointer_shown());
  EXPECT_FALSE(Device::text_input_on());

  // A backend that comes when nothing was asked leaves the system as it is.
  Recording quiet;
  Device::set_backend(&quiet);
  EXPECT_TRUE(quiet.calls.empty());
  Device::set_backend(nullptr);
}

}  // namespace
