// The short strings that come from outside: colour strings (stored player
// colours), interface markup and key and button names (stored fire keys,
// scripts). The first byte picks the reader, the rest is the string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Colour.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      if (auto c = rb::parse_html_color(text)) {
        // What a reader parses, the writer formats and the reader takes back.
        const std::string rgb = rb::to_html_rgb(*c);
        FUZZ_EXPECT(rgb.size() == 6);
        FUZZ_EXPECT(rb::parse_html_color("#" + rgb).has_value());
        FUZZ_EXPECT(rb::to_html_rgba(*c).size() == 8);
      }
      break;
    }
    case 1: {
      const rb::Color base{1, 1, 1, 1};
      std::string joined;
      for (const rb::TextRun& run : rb::parse_markup(text, base)) joined += run.text;
      FUZZ_EXPECT(joined == rb::strip_markup(text));
      break;
    }
    case 2:
      if (auto k = rb::key_from_name(text)) FUZZ_EXPECT(rb::key_from_name(rb::key_name(*k)) == k);
      break;
    case 3:
      rb::gamepad_button_from_name(text);
      break;
  }
  return 0;
}
