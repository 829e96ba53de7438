// Input scripts: any text is parsed without a crash or undefined behaviour,
// and an accepted script plays into the input facade.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rb::log::set_level(rb::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rb::ScriptParseResult parsed = rb::parse_input_script(text);
  if (!parsed.error.empty()) {
    FUZZ_EXPECT(parsed.events.empty());
    FUZZ_EXPECT(parsed.error.rfind("line ", 0) == 0);
    return 0;
  }
  double last = 0;
  for (const auto& e : parsed.events) {
    FUZZ_EXPECT(e.time >= last);
    last = e.time;
  }
  // Play the first seconds of it, as a headless run would.
  rb::ScriptedInput script(std::move(parsed.events));
  rb::Engine::add_service(&script, -100);
  for (int f = 0; f < 12 && !rb::Application::quit_requested(); ++f) rb::Engine::run_frame(0.25);
  rb::Engine::remove_service(&script);
  rb::Engine::reset();
  rb::Input::reset();
  return 0;
}
