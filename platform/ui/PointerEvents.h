#pragma once
// What a pointer event tells its handler, and the handler interface that
// interface components implement. The event system finds, for each event,
// the nearest object from the element under the pointer up to its canvas
// whose handler `wants` that kind: a label over a button lets the button
// take the press.
//
// The element that took a press gets that pointer's drags and its release
// wherever the pointer is then; a click is a release over that same element.
// Every finger is its own pointer.
#include "platform/core/Math.h"

namespace rb {

class GameObject;

enum class PointerEventKind {
  Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag,
};

struct PointerEventData {
  int pointer_id = -1;       // -1 the mouse, else a finger
  Vec2 position{0};          // screen pixels, origin lower-left, y up
  Vec2 delta{0};             // movement since the pointer's last event
  Vec2 press_position{0};
  GameObject* press_object = nullptr;  // handler that took the press (this event only)
  GameObject* hovered = nullptr;       // element under the pointer (this event only)
  bool dragging = false;
  int click_count = 0;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool wants(PointerEventKind kind) const = 0;
  virtual void on_pointer_event(PointerEventKind kind, const PointerEventData& data) = 0;
  // A handler that follows the pointer from the press on (a joystick) gets
  // its drags at once instead of after the drag threshold.
  virtual bool drags_from_press() const { return false; }
};

}  // namespace rb
