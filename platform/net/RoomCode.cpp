/*
 * Turns random bytes into room codes and brings typed codes to the same form, so that the two can
 * be compared as plain strings.
 */
#include "platform/net/RoomCode.h"

namespace rb::net {

namespace {
// No I, L, O or U: nothing to mistake for 1, 0 or V.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
}

std::string_view room_code_alphabet() { return kAlphabet; }

std::string room_code(const uint8_t (&random)[kRoomCodeRandomBytes]) {
  uint64_t bits = 0;
  for (uint8_t b : random) bits = bits << 8 | b;
  std::string code(kRoomCodeLength, '0');
  // Takes 5 bits a character, highest first, with shifts from 35 down to 0: the bytes 0, 0, 0, 0,
  // 33 give "00000011".
  for (size_t i = 0; i < kRoomCodeLength; ++i) code[i] = kAlphabet[(bits >> (5 * (kRoomCodeLength - 1 - i))) & 31];
  return code;
}

std::optional<std::string> normalise_room_code(const std::string& typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    bool known = false;
    for (const char* a = kAlphabet; *a; ++a) known = known || *a == c;
    // A ninth character fails here; a code that is too short fails after the loop.
    if (!known || code.size() == kRoomCodeLength) return std::nullopt;
    code.push_back(c);
  }
  if (code.size() != kRoomCodeLength) return std::nullopt;
  return code;
}

std::string shown_room_code(const std::string& code) {
  if (code.size() != kRoomCodeLength) return code;
  return code.substr(0, 4) + "-" + code.substr(4);
}

}  // namespace rb::net
