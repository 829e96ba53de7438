#pragma once
// The window backend's side of rb::Device: the system pointer, text input
// and gamepad rumble through SDL. The window installs one while it is open;
// tests may install their own over the controller subsystem alone.
#include <cstdint>
#include <vector>

#include "platform/input/Device.h"

namespace rb {

class SdlDevice : public DeviceBackend {
 public:
  SdlDevice() = default;
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  void show_system_pointer(bool shown) override;
  void set_text_input(bool on) override;
  // Every connected pad that has motors; none when the controller
  // subsystem is not up.
  void rumble(float low, float high, float seconds) override;

 private:
  // Controllers opened here for rumbling, by instance id; kept open, or
  // the rumble would stop.
  std::vector<int32_t> opened_;
};

}  // namespace rb
