/*
 * Turns a WireInput into its fixed nine-byte form and back. The bytes are laid out by shifts,
 * least significant first, so the layout does not depend on the machine's own byte order. Decoding
 * is the stricter half: encode_input writes whatever stick values it is given, while decode_input
 * checks them.
 */
#include "online/InputCodec.h"

#include <cmath>
#include <cstring>

namespace online {

namespace {
constexpr size_t kSize = 9;
enum Bits : uint8_t { kFireButton = 1, kFireKey = 2, kSecondKey = 4, kPause = 8, kRestart = 16, kLeave = 32, kAll = 63 };

// Copies the bits through memcpy, so no rounding occurs: 1.0f is 0x3f800000 and goes out as 00 00
// 80 3f.
void put(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

float get(const uint8_t* p) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(p[i]) << (8 * i);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
}  // namespace

std::vector<uint8_t> encode_input(const WireInput& in) {
  std::vector<uint8_t> out;
  out.reserve(kSize);
  put(out, in.player.h);
  put(out, in.player.v);
  out.push_back(static_cast<uint8_t>((in.player.fire_button ? kFireButton : 0) | (in.player.fire_key ? kFireKey : 0) |
                                     (in.player.second_key ? kSecondKey : 0) | (in.pause ? kPause : 0) | (in.restart ? kRestart : 0) |
                                     (in.leave ? kLeave : 0)));
  return out;
}

std::optional<WireInput> decode_input(const std::vector<uint8_t>& bytes) {
  // The length is tested first, so bytes[8] exists when its two unassigned high bits are checked.
  if (bytes.size() != kSize || (bytes[8] & ~kAll)) return std::nullopt;
  WireInput in;
  in.player.h = get(bytes.data());
  in.player.v = get(bytes.data() + 4);
  // NaN would pass both range comparisons, hence the separate finiteness test.
  for (float v : {in.player.h, in.player.v})
    if (!std::isfinite(v) || v < -1.0f || v > 1.0f) return std::nullopt;
  in.player.fire_button = bytes[8] & kFireButton;
  in.player.fire_key = bytes[8] & kFireKey;
  in.player.second_key = bytes[8] & kSecondKey;
  in.pause = bytes[8] & kPause;
  in.restart = bytes[8] & kRestart;
  in.leave = bytes[8] & kLeave;
  return in;
}

}  // namespace online
