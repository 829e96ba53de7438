// Web addresses: only http and https, never through a shell, never from a
// headless run. Vibration: a short rumble on every gamepad through the
// window backend's device, nothing without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/browser/Browser.h"
#include "platform/browser/Vibration.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Device.h"
#include "platform/window/SdlDevice.h"

namespace {

TEST(Browser, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/tanks", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/?q=1#top", true},
      {"https://example.org:8080/a", true},
      {"", false},
      {"example.org", false},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"http://@evil", false},
      {"https://exa mple.org", false},          // a space would split the address
      {"https://example.org/\n--help", false},  // control characters
      {"https://example.org/\x7f", false},
      {" https://example.org", false},
      {"-https://example.org", false},          // could read as an option
  };
  for (const auto& c : cases) EXPECT_EQ(rb::is_web_address(c.url), c.ok) << '"' << c.url << '"';
}

TEST(Browser, RefusedAddressesAndHeadlessRunsStartNothingAndSaySo) {
  rb::Application::set_headless(true);
  rb::log::capture(true);
  EXPECT_FALSE(rb::open_url("file:///etc/passwd"));
  EXPECT_FALSE(rb::open_url("https://example.org/; rm -rf ~"));  // a space: refused
  EXPECT_FALSE(rb::open_url("https://example.org/tanks"));       // valid, but headless
  const std::string log = rb::log::captured();
  rb::log::capture(false);
  rb::Application::set_headless(false);
  EXPECT_NE(log.find("refused to open \"file:///etc/passwd\""), std::string::npos) << log;
  EXPECT_NE(log.find("refused to open \"https://example.org/; rm -rf ~\""), std::string::npos) << log;
  EXPECT_NE(log.find("headless, not opening https://example.org/tanks"), std::string::npos) << log;
}

struct Motors {
  int calls = 0;
  Uint16 low = 0, high = 0;
};

int SDLCALL record_rumble(void* user, Uint16 low, Uint16 high) {
  auto* m = static_cast<Motors*>(user);
  ++m->calls;
  m->low = low;
  m->high = high;
  return 0;
}

TEST(Vibration, RumblesEveryGamepadAndDoesNothingWithoutOne) {
  rb::vibrate();  // no window backend: nothing, no crash
  rb::SdlDevice device;
  rb::Device::set_backend(&device);
  rb::vibrate();  // the controller subsystem is not up: nothing, no crash
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  rb::vibrate();  // up, but no pad
  Motors one, two;
  int indices[2];
  Motors* motors[2] = {&one, &two};
  for (int i = 0; i < 2; ++i) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = motors[i];
    desc.Rumble = record_rumble;
    indices[i] = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(indices[i], 0) << SDL_GetError();
  }
  rb::vibrate();
  for (const Motors* m : motors) {
    EXPECT_EQ(m->calls, 1);
    EXPECT_GT(m->low, 0);
    EXPECT_GT(m->high, 0);
  }
  // Short: SDL stops the motors once the rumble's time is up.
  SDL_Delay(400);
  SDL_GameControllerUpdate();
  for (const Motors* m : motors) {
    EXPECT_EQ(m->calls, 2);
    EXPECT_EQ(m->low, 0);
    EXPECT_EQ(m->high, 0);
  }
  rb::vibrate();  // the pads opened by the first call still answer
  for (const Motors* m : motors) {
    EXPECT_EQ(m->calls, 3);
    EXPECT_GT(m->low, 0);
  }
  rb::Device::set_backend(nullptr);
  rb::vibrate();  // the window gone: nothing reaches the pads
  for (const Motors* m : motors) EXPECT_EQ(m->calls, 3);
  for (int i = 1; i >= 0; --i) SDL_JoystickDetachVirtual(indices[i]);
  SDL_Quit();
}

}  // namespace
