#pragma once
// A room code as it is being typed, a character at a time, by keys, a
// gamepad's letter picker or the on-screen keypad: it takes only what a
// code can hold (forgiving case, I, L and O as a code reads them), stops at
// eight, and shows the slots still to fill.
#include <string>
#include <string_view>

class TypedRoomCode {
 public:
  // The characters a code is made of, in keypad order.
  static std::string_view alphabet();

  // Adds what of `typed` a code can take; true when anything was added.
  bool type(std::string_view typed);
  void erase_last();
  void clear() { code_.clear(); }

  const std::string& code() const { return code_; }
  bool complete() const;
  // "A B 7 K - _ _ _ _": the two groups of four, blanks still open.
  std::string shown() const;

 private:
  std::string code_;
};
