#include "menus/TypedRoomCode.h"

#include "platform/net/RoomCode.h"

std::string_view TypedRoomCode::alphabet() { return rb::net::room_code_alphabet(); }

bool TypedRoomCode::type(std::string_view typed) {
  bool added = false;
  for (char c : typed) {
    if (code_.size() >= rb::net::kRoomCodeLength) break;
    // One character through the code's own reading, so what is kept is
    // what the server will be asked for.
    const auto read = rb::net::normalise_room_code(code_ + std::string(1, c) +
                                                   std::string(rb::net::kRoomCodeLength - code_.size() - 1, '0'));
    if (!read || c == ' ' || c == '-') continue;
    code_.push_back((*read)[code_.size()]);
    added = true;
  }
  return added;
}

void TypedRoomCode::erase_last() {
  if (!code_.empty()) code_.pop_back();
}

bool TypedRoomCode::complete() const { return code_.size() == rb::net::kRoomCodeLength; }

std::string TypedRoomCode::shown() const {
  // Blanks spaced apart, so the slots left read as slots, not one line.
  std::string out;
  for (size_t i = 0; i < rb::net::kRoomCodeLength; ++i) {
    if (i) out += i == rb::net::kRoomCodeLength / 2 ? " - " : " ";
    out += i < code_.size() ? code_[i] : '_';
  }
  return out;
}
