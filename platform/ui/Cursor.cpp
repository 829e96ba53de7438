#include "platform/ui/Cursor.h"

#include "platform/input/Device.h"

namespace rb {

namespace {
struct State {
  SpritePtr picture;
  Vec2 hot_spot{0};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Cursor::set(SpritePtr picture, Vec2 hot_spot) {
  S().picture = std::move(picture);
  S().hot_spot = hot_spot;
  // The picture is drawn in the system pointer's place.
  Device::show_system_pointer(S().picture == nullptr);
}

void Cursor::reset() {
  S() = State{};
  Device::show_system_pointer(true);
}
const SpritePtr& Cursor::current() { return S().picture; }
Vec2 Cursor::hot_spot() { return S().hot_spot; }

}  // namespace rb
