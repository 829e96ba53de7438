#include "content/menu/Palette.h"

namespace content::menu {

namespace {

rb::Color hex(unsigned rgb) {
  return rb::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(rgb & 0xFF) / 255.0f, 1);
}

}  // namespace

const std::vector<rb::Color>& tank_palette() {
  // Chosen by the smallest difference any two keep when seen with each
  // kind of colour blindness (the test beside it checks that).
  static const std::vector<rb::Color> palette{
      hex(0xEE8800),  // 0 orange
      hex(0xCCEE22),  // 1 lime
      hex(0x44AA66),  // 2 green
      hex(0x00EE88),  // 3 mint
      hex(0xAAAAEE),  // 4 lavender
      hex(0x4400CC),  // 5 indigo
      hex(0x8800AA),  // 6 purple
      hex(0x880066),  // 7 plum
      hex(0xEE00AA),  // 8 magenta
      hex(0xEEAACC),  // 9 pink
      hex(0x886666),  // 10 taupe
      hex(0xAA0022),  // 11 crimson
      hex(0x2973F2),  // 12 blue: player 1's start
      hex(0xEB3833),  // 13 red: player 2's start
  };
  return palette;
}

}  // namespace content::menu
