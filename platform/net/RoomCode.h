#pragma once
// Room codes: eight characters of 32 letters and digits (40 bits), shown in
// two groups of four. Typing is forgiving: case, spaces and dashes do not
// matter, and the letters easily mistaken for digits (I, L, O) read as them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rb::net {

inline constexpr size_t kRoomCodeLength = 8;
inline constexpr size_t kRoomCodeRandomBytes = 5;

// The 32 characters a code is made of, digits first.
std::string_view room_code_alphabet();
// The code for five random bytes.
std::string room_code(const uint8_t (&random)[kRoomCodeRandomBytes]);
// A typed code in its stored form, or none when it cannot be one.
std::optional<std::string> normalise_room_code(const std::string& typed);
// "ABCD-EFGH", for people.
std::string shown_room_code(const std::string& code);

}  // namespace rb::net
