/*
 * Turns pushed input events into per-frame answers, all kept in one shared State. A source calls
 * begin_frame first, which clears what lasts a single frame (key edges, mouse movement, events,
 * text, focus loss, back), then feeds events; held keys, pressed pointers and pads carry over.
 * Mouse presses go through pointer into key_event as Mouse0, and losing focus goes through
 * release_all, so both leave the same edges as ordinary key events.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <string>

namespace rb {

namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct State {
  std::bitset<kKeys> held, down, up;
  std::bitset<kKeys> held_at;  // by place
  std::bitset<kKeys> claimed;  // given to a player for play
  Vec2 mouse{0}, mouse_delta{0};
  std::vector<PointerEvent> events;
  std::vector<Pointer> pointers;
  std::array<GamepadState, 2> pads{};
  Vec2 screen{1280, 720};
  float density = 0;
  bool touch_screen = false;
  Vec4 insets{0};
  std::string text;
  bool focused = true;
  bool focus_lost = false;
  bool back = false;
};

// Built on first use, so a call from another file's static initialiser still finds it constructed.
State& S() {
  static State s;
  return s;
}

// Folds out-of-range codes into 0, which means "no key". Callers test for 0 before they index,
// because bitset's operator[] does not check bounds.
int idx(KeyCode k) {
  const int i = static_cast<int>(k);
  return i > 0 && i < kKeys ? i : 0;
}

}  // namespace

bool Input::get_key(KeyCode k) { return idx(k) && S().held[idx(k)]; }
bool Input::get_key_down(KeyCode k) { return idx(k) && S().down[idx(k)]; }
bool Input::get_key_up(KeyCode k) { return idx(k) && S().up[idx(k)]; }
bool Input::any_key_down() { return S().down.any(); }
// A claim outlasts begin_frame and release_all; it ends when it is withdrawn here or by reset.
void Input::claim_key(KeyCode k, bool claimed) {
  if (const int i = idx(k)) S().claimed[i] = claimed;
}
bool Input::key_claimed(KeyCode k) { return idx(k) && S().claimed[idx(k)]; }
bool Input::get_key_at(KeyCode k) { return idx(k) && S().held_at[idx(k)]; }

float Input::get_axis(std::string_view name) {
  // Screen y grows downwards; the axis grows upwards, as a player expects.
  if (name == "Mouse X") return S().mouse_delta.x * 0.1f;
  // Moving up 20 pixels gives a delta of -20, which reads as 2.
  if (name == "Mouse Y") return -S().mouse_delta.y * 0.1f;
  return 0.0f;
}

Vec2 Input::mouse_position() { return S().mouse; }
const std::vector<PointerEvent>& Input::pointer_events() { return S().events; }
const std::vector<Pointer>& Input::pointers() { return S().pointers; }
int Input::touch_count() {
  return static_cast<int>(std::count_if(S().pointers.begin(), S().pointers.end(),
                                        [](const Pointer& p) { return p.id >= 0; }));
}
const GamepadState& Input::gamepad(int i) { return S().pads[std::clamp(i, 0, 1)]; }
Vec2 Input::screen_size() { return S().screen; }
std::string_view Input::text_typed() { return S().text; }
bool Input::has_focus() { return S().focused; }
bool Input::focus_lost() { return S().focus_lost; }
bool Input::back_pressed() { return S().back; }

void Input::begin_frame() {
  auto& s = S();
  s.down.reset();
  s.up.reset();
  s.mouse_delta = Vec2(0);
  s.events.clear();
  s.text.clear();
  s.focus_lost = false;
  s.back = false;
}

void Input::key_event(KeyCode k, bool is_down) { key_event(k, k, is_down); }

// The place is recorded before the name is tested, so a key without a usable name still counts by
// place. Edges need a change in held: a repeated down adds none, while a press and release within
// one frame leaves both down and up set and held false.
void Input::key_event(KeyCode k, KeyCode place, bool is_down) {
  auto& s = S();
  if (const int p = idx(place)) s.held_at[p] = is_down;
  const int i = idx(k);
  if (!i) return;
  if (is_down && !s.held[i]) {
    s.held[i] = true;
    s.down[i] = true;
  } else if (!is_down && s.held[i]) {
    s.held[i] = false;
    s.up[i] = true;
  }
}

// Movements add up, since several may arrive in one frame; the position just takes the latest.
void Input::mouse_move(Vec2 position, Vec2 delta) {
  S().mouse = position;
  S().mouse_delta += delta;
}

// Each event is logged, even one that changes no pointer. A second Down for a pressed id only
// moves it, and a Move with nothing pressed updates the mouse position without adding a pointer.
void Input::pointer(const PointerEvent& e) {
  auto& s = S();
  s.events.push_back(e);
  auto it = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const Pointer& p) { return p.id == e.id; });
  if (e.id < 0) s.mouse = e.position;
  switch (e.phase) {
    case PointerPhase::Down:
      if (it == s.pointers.end()) s.pointers.push_back({e.id, e.position, true});
      else it->position = e.position;
      if (e.id < 0) key_event(KeyCode::Mouse0, true);
      break;
    case PointerPhase::Move:
      if (it != s.pointers.end()) it->position = e.position;
      break;
    case PointerPhase::Up:
      if (it != s.pointers.end()) s.pointers.erase(it);
      if (e.id < 0) key_event(KeyCode::Mouse0, false);
      break;
  }
}

void Input::set_gamepad(int i, const GamepadState& st) { S().pads[std::clamp(i, 0, 1)] = st; }
void Input::set_screen_size(Vec2 size) { S().screen = size; }
float Input::screen_density() { return S().density; }
void Input::set_screen_density(float pixels_per_inch) { S().density = pixels_per_inch; }
bool Input::touch_screen() { return S().touch_screen; }
void Input::set_touch_screen(bool on) { S().touch_screen = on; }
Vec4 Input::safe_insets() { return S().insets; }
void Input::set_safe_insets(Vec4 insets) { S().insets = glm::max(insets, Vec4(0)); }
void Input::type_text(std::string_view t) { S().text += t; }

// Sends ordinary up events, so readers see the releases this frame. held_at is cleared separately
// because a key's place may differ from its name.
void Input::release_all() {
  auto& s = S();
  for (int i = 1; i < kKeys; ++i)
    if (s.held[i]) key_event(static_cast<KeyCode>(i), false);
  s.held_at.reset();
  // Iterates over a copy because pointer() erases from the list. Mouse0 is already up by now, so
  // the mouse's Up adds no second edge.
  for (auto p : std::vector<Pointer>(s.pointers)) pointer({p.id, PointerPhase::Up, p.position});
}

void Input::set_focus(bool focused) {
  auto& s = S();
  // Only the change from focused to unfocused releases keys; repeated calls with false do nothing
  // more.
  if (!focused && s.focused) {
    s.focus_lost = true;
    release_all();
  }
  s.focused = focused;
}

void Input::press_back() { S().back = true; }

void Input::reset() { S() = State{}; }

}  // namespace rb
