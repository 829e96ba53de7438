#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiScreen.h"

namespace rb {

namespace {

enum class Dir { Up, Down, Left, Right };

// Gamepad buttons as the window reports them.
constexpr size_t kPadA = 0, kPadB = 1, kPadUp = 11, kPadDown = 12, kPadLeft = 13, kPadRight = 14;
constexpr float kStickThreshold = 0.5f;
constexpr double kRepeatDelay = 0.45, kRepeatEvery = 0.12;

// A held direction fires once, then again after a delay, then steadily.
struct Repeater {
  bool held = false;
  double next = 0;
  bool fire(bool now_held, double now) {
    if (!now_held) {
      held = false;
      return false;
    }
    if (!held) {
      held = true;
      next = now + kRepeatDelay;
      return true;
    }
    if (now >= next) {
      next = now + kRepeatEvery;
      return true;
    }
    return false;
  }
};

Vec2 direction_vector(Dir d) {
  switch (d) {
    case Dir::Up: return {0, -1};  // window pixels: y grows downwards
    case Dir::Down: return {0, 1};
    case Dir::Left: return {-1, 0};
    case Dir::Right: return {1, 0};
  }
  return {0, 0};
}

void send(Selectable& s, PointerEventKind kind) {
  PointerEventData d;
  d.pointer_id = FocusNavigator::kFocusPointer;
  const UiRect r = window_rect(s.game_object());
  d.position = EventSystem::to_screen(r.center());
  d.press_position = d.position;
  d.press_object = &s.game_object();
  d.hovered = &s.game_object();
  d.click_count = 1;
  Ref<GameObject> keep(&s.game_object());
  for (auto& c : s.game_object().components()) {
    if (!keep) return;
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && c->enabled() && h->wants(kind)) h->on_pointer_event(kind, d);
  }
}

class Service final : public rb::Service {
 public:
  Ref<Selectable> focus;
  bool frame = false;
  bool back_used = false;
  std::array<Repeater, 4> dirs;
  std::array<std::array<bool, 16>, 2> pad_before{};
  // Keys and pad buttons that pressed an element, until they are let go.
  std::vector<KeyCode> keys_used;
  std::array<std::array<bool, 16>, 2> pad_used{};

  void reset() override {
    focus = nullptr;
    frame = false;
    back_used = false;
    dirs = {};
    pad_before = {};
    keys_used.clear();
    pad_used = {};
  }

  void forget_released() {
    keys_used.erase(std::remove_if(keys_used.begin(), keys_used.end(), [](KeyCode k) { return !Input::get_key(k); }),
                    keys_used.end());
    for (int i = 0; i < 2; ++i)
      for (size_t b = 0; b < 16; ++b)
        pad_used[static_cast<size_t>(i)][b] = pad_used[static_cast<size_t>(i)][b] && Input::gamepad(i).buttons[b];
  }

  // The keys and pad buttons that went down this frame among `keys` and
  // `button` are now spent on the interface.
  void spend(std::initializer_list<KeyCode> keys, size_t button) {
    for (KeyCode k : keys)
      if (Input::get_key_down(k) && std::find(keys_used.begin(), keys_used.end(), k) == keys_used.end())
        keys_used.push_back(k);
    for (int i = 0; i < 2; ++i) {
      const GamepadState& p = Input::gamepad(i);
      if (p.connected && p.buttons[button] && !pad_before[static_cast<size_t>(i)][button])
        pad_used[static_cast<size_t>(i)][button] = true;
    }
  }

  // The focus hovers its element only while it is shown: a mouse player
  // sees no button grown by a focus they never moved.
  void set(Selectable* s) {
    Selectable* before = focus.get();
    if (before == s) return;
    focus = s;
    // Also to an element hidden meanwhile, so no hover look stays on it.
    if (before && frame) send(*before, PointerEventKind::Exit);
    if (s) {
      if (frame) send(*s, PointerEventKind::Enter);
      if (EventLog::is_open()) EventLog::emit("focus", {{"button", shown_name(s->game_object())}});
    }
  }

  void show_frame(bool on) {
    if (on == frame) return;
    frame = on;
    if (Selectable* s = focus.get()) send(*s, on ? PointerEventKind::Enter : PointerEventKind::Exit);
  }

  bool pad_went_down(size_t button) const {
    for (int i = 0; i < 2; ++i) {
      const GamepadState& p = Input::gamepad(i);
      if (p.connected && p.buttons[button] && !pad_before[static_cast<size_t>(i)][button]) return true;
    }
    return false;
  }

  bool direction_held(Dir d) const {
    static constexpr KeyCode keys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
    static constexpr size_t pads[] = {kPadUp, kPadDown, kPadLeft, kPadRight};
    if (Input::get_key(keys[static_cast<int>(d)])) return true;
    for (int i = 0; i < 2; ++i) {
      const GamepadState& p = Input::gamepad(i);
      if (!p.connected) continue;
      if (p.buttons[pads[static_cast<int>(d)]]) return true;
      const Vec2 s = p.left_stick;  // y up
      if (!std::isfinite(s.x) || !std::isfinite(s.y)) continue;
      switch (d) {
        case Dir::Up: if (s.y > kStickThreshold && s.y >= std::fabs(s.x)) return true; break;
        case Dir::Down: if (s.y < -kStickThreshold && -s.y >= std::fabs(s.x)) return true; break;
        case Dir::Left: if (s.x < -kStickThreshold && -s.x > std::fabs(s.y)) return true; break;
        case Dir::Right: if (s.x > kStickThreshold && s.x > std::fabs(s.y)) return true; break;
      }
    }
    return false;
  }

  // The nearest element whose centre lies that way, weighing sideways
  // distance double so a straight neighbour wins over a diagonal one.
  static Selectable* neighbour(const std::vector<Selectable*>& list, Selectable& from, Dir d) {
    const Vec2 c = window_rect(from.game_object()).center();
    const Vec2 v = direction_vector(d);
    Selectable* best = nullptr;
    float best_score = 0;
    for (Selectable* s : list) {
      if (s == &from) continue;
      const Vec2 off = window_rect(s->game_object()).center() - c;
      const float along = glm::dot(off, v);
      if (along <= 1) continue;
      const float side = std::fabs(off.x * v.y - off.y * v.x);
      const float score = along + 2 * side;
      if (!best || score < best_score) {
        best = s;
        best_score = score;
      }
    }
    return best;
  }

  static Selectable* step(const std::vector<Selectable*>& list, Selectable* from, int by) {
    if (list.empty()) return nullptr;
    const auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end()) return list.front();
    const int n = static_cast<int>(list.size());
    const int i = static_cast<int>(it - list.begin());
    return list[static_cast<size_t>(((i + by) % n + n) % n)];
  }

  void poll_input() override {
    back_used = false;
    forget_released();
    run();
    for (int i = 0; i < 2; ++i) pad_before[static_cast<size_t>(i)] = Input::gamepad(i).buttons;
  }

  void run() {
    for (const PointerEvent& e : Input::pointer_events())
      if (e.phase == PointerPhase::Down) show_frame(false);
    UiScreen* screen = UiScreen::top();
    if (!screen) {
      set(nullptr);
      return;
    }
    // The whole list (a walk of the screen) only when it is needed: most
    // frames just check that the focused element may keep the focus. It is
    // taken at the point where it always was, before anything below can
    // change the screen.
    std::vector<Selectable*> list;
    bool have_list = false;
    auto take_list = [&] {
      if (!have_list) list = screen->focusables();
      have_list = true;
    };
    Selectable* now = focus.get();
    auto listed = [&](Selectable* s) { return s && screen->offers(*s); };
    if (!listed(now)) {
      take_list();
      Selectable* back_to = screen->last_focused.get();
      if (!listed(back_to)) back_to = screen->first_selected.get();
      if (!listed(back_to)) back_to = list.empty() ? nullptr : list.front();
      set(back_to);
      now = focus.get();
    }
    if (now) screen->last_focused = now;
    const double t = Time::unscaled_time();
    bool moved[4];
    for (int d = 0; d < 4; ++d) moved[d] = dirs[static_cast<size_t>(d)].fire(direction_held(static_cast<Dir>(d)), t);
    const bool shift = Input::get_key(KeyCode::LeftShift) || Input::get_key(KeyCode::RightShift);
    const bool tab = Input::get_key_down(KeyCode::Tab);
    const bool system_back = Input::back_pressed();
    const bool back = Input::get_key_down(KeyCode::Escape) || pad_went_down(kPadB) || system_back;
    if (tab || moved[0] || moved[1] || moved[2] || moved[3]) take_list();

    // A field being edited keeps its typing keys; Tab, Up, Down and Escape
    // end the edit.
    if (InputField* editing = InputField::focused()) {
      if (!(tab || back || moved[0] || moved[1])) return;
      editing->deactivate();
      if (back) return;
    }
    if (!now) {
      if (back && screen->has_appeared()) press_back(*screen, system_back);
      return;
    }
    Selectable* target = nullptr;
    if (tab) target = step(list, now, shift ? -1 : 1);
    for (int d = 0; d < 4 && !target; ++d)
      if (moved[d]) target = neighbour(list, *now, static_cast<Dir>(d));
    const bool any_move = tab || moved[0] || moved[1] || moved[2] || moved[3];
    if (any_move) show_frame(true);
    if (target) {
      set(target);
      screen->last_focused = target;
    }
    if (!screen->has_appeared()) return;

    // Space would also be typed into a field it opens, so fields open on
    // Return and A only.
    const bool space = screen->space_presses && Input::get_key_down(KeyCode::Space) &&
                       !dynamic_cast<InputField*>(focus.get());
    const bool pressed = Input::get_key_down(KeyCode::Return) || Input::get_key_down(KeyCode::KeypadEnter) ||
                         space || pad_went_down(kPadA);
    if (pressed && focus) {
      show_frame(true);
      spend({KeyCode::Return, KeyCode::KeypadEnter}, kPadA);
      if (space) spend({KeyCode::Space}, kPadA);
      FocusNavigator::press(*focus);
    } else if (back) {
      press_back(*screen, system_back);
    }
  }

  void press_back(UiScreen& screen, bool system_back) {
    Button* b = system_back && screen.system_back_button ? screen.system_back_button.get() : screen.back_button.get();
    if (!b || !b->game_object().active_in_hierarchy() || !b->enabled() || !b->is_interactable()) return;
    back_used = true;
    spend({KeyCode::Escape}, kPadB);
    FocusNavigator::press(*b);
  }
};

Service& S() {
  static Service* s = new Service;  // lives as long as the program, like every service
  return *s;
}

}  // namespace

void FocusNavigator::install() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::add_service(&S(), 11);  // just after the pointer events
}

Selectable* FocusNavigator::focused() { return S().focus.get(); }
void FocusNavigator::set_focus(Selectable* s) { S().set(s); }
bool FocusNavigator::frame_visible() { return S().frame && S().focus; }
void FocusNavigator::set_frame_visible(bool on) { S().show_frame(on); }
bool FocusNavigator::back_used_this_frame() { return S().back_used; }

bool FocusNavigator::key_used(KeyCode k) {
  const auto& used = S().keys_used;
  return std::find(used.begin(), used.end(), k) != used.end();
}

bool FocusNavigator::pad_button_used(int pad, int button) {
  if (pad < 0 || pad > 1 || button < 0 || button >= 16) return false;
  return S().pad_used[static_cast<size_t>(pad)][static_cast<size_t>(button)];
}

void FocusNavigator::press(Selectable& s) {
  Ref<GameObject> keep(&s.game_object());
  send(s, PointerEventKind::Down);
  if (keep) send(s, PointerEventKind::Up);
  if (keep) send(s, PointerEventKind::Click);
}

}  // namespace rb
