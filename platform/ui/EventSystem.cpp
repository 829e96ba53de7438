#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTree.h"

namespace rb {

namespace {

struct PointerState {
  int id = -1;
  Vec2 position{0};
  bool down = false;
  bool dragging = false;
  Vec2 press_position{0};
  Ref<GameObject> hovered;  // the element under it
  Ref<GameObject> press;    // took its press: gets its release and click
  Ref<GameObject> drag;     // takes its drags
  double last_click_time = -1;
  int click_count = 0;
};

// Handlers on `o` that want `kind`, on active and enabled components.
std::vector<PointerHandler*> handlers_on(GameObject& o, PointerEventKind kind) {
  std::vector<PointerHandler*> out;
  if (!o.active_in_hierarchy()) return out;
  for (auto& c : o.components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && c->enabled() && h->wants(kind)) out.push_back(h);
  }
  return out;
}

// The nearest object from `from` up to its canvas whose handler wants `kind`.
GameObject* handler_for(GameObject* from, PointerEventKind kind) {
  for (GameObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
    if (!handlers_on(*o, kind).empty()) return o;
    if (Canvas* c = o->get_component<Canvas>(); c && c->is_root()) break;
  }
  return nullptr;
}

// Objects from `o` up to its root canvas, innermost first.
std::vector<GameObject*> chain(GameObject* o) {
  std::vector<GameObject*> out;
  for (; o; o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
    out.push_back(o);
    if (Canvas* c = o->get_component<Canvas>(); c && c->is_root()) break;
  }
  return out;
}

void send(GameObject* o, PointerEventKind kind, PointerEventData& data) {
  if (!o) return;
  Ref<GameObject> keep(o);
  for (PointerHandler* h : handlers_on(*o, kind)) {
    if (!keep) return;
    h->on_pointer_event(kind, data);
  }
}

class Service final : public rb::Service {
 public:
  std::vector<PointerState> pointers;
  float drag_threshold = 8;

  int last_scene = -1;

  void poll_input() override {
    // A pointer picture belongs to the element under the pointer; a new
    // scene took that element away before it could hear the pointer leave.
    const Scene* active = SceneManager::active_scene();
    const int scene = active ? active->handle() : -1;
    if (scene != last_scene) {
      if (last_scene != -1) Cursor::reset();
      last_scene = scene;
    }
    const auto events = Input::pointer_events();  // a handler may feed more
    for (const PointerEvent& e : events) handle(e);
  }
  void reset() override {
    pointers.clear();
    last_scene = -1;
  }

  PointerState& state_for(int id) {
    for (auto& p : pointers)
      if (p.id == id) return p;
    pointers.push_back({});
    pointers.back().id = id;
    return pointers.back();
  }

  PointerEventData data_for(const PointerState& p, Vec2 delta) const {
    PointerEventData d;
    d.pointer_id = p.id;
    d.position = p.position;
    d.delta = delta;
    d.press_position = p.press_position;
    d.press_object = p.press.get();
    d.hovered = p.hovered.get();
    d.dragging = p.dragging;
    d.click_count = p.click_count;
    return d;
  }

  // Sends exits and enters for a change of the element under the pointer.
  void set_hovered(PointerState& p, GameObject* now) {
    GameObject* before = p.hovered.get();
    if (before == now) return;
    const std::vector<GameObject*> old_chain = chain(before), new_chain = chain(now);
    p.hovered = now;
    PointerEventData d = data_for(p, Vec2(0));
    for (GameObject* o : old_chain)
      if (std::find(new_chain.begin(), new_chain.end(), o) == new_chain.end()) send(o, PointerEventKind::Exit, d);
    for (auto it = new_chain.rbegin(); it != new_chain.rend(); ++it)
      if (std::find(old_chain.begin(), old_chain.end(), *it) == old_chain.end()) send(*it, PointerEventKind::Enter, d);
  }

  void handle(const PointerEvent& e) {
    using K = PointerEventKind;
    PointerState& p = state_for(e.id);
    const int id = e.id;
    const Vec2 pos = EventSystem::to_screen(e.position);
    const Vec2 delta = pos - p.position;
    p.position = pos;
    Graphic* hit = EventSystem::raycast(pos);
    GameObject* under = hit ? &hit->game_object() : nullptr;

    switch (e.phase) {
      case PointerPhase::Down: {
        set_hovered(p, under);
        PointerState& q = state_for(id);  // handlers may have added pointers
        q.down = true;
        q.dragging = false;
        q.press_position = pos;
        GameObject* press = handler_for(under, K::Down);
        if (!press) press = handler_for(under, K::Click);
        if (!press) press = handler_for(under, K::Up);
        // A press anywhere but the field being edited ends that edit.
        if (InputField* f = InputField::focused(); f && (!press || &f->game_object() != press)) f->deactivate();
        const double now = Time::unscaled_time();
        q.click_count = (q.press == press && now - q.last_click_time < 0.4) ? q.click_count + 1 : 1;
        q.press = press;
        q.drag = handler_for(under, K::Drag);
        PointerEventData d = data_for(q, delta);
        send(press, K::Down, d);
        break;
      }
      case PointerPhase::Move: {
        // A finger that is not touching is nowhere; the mouse hovers.
        if (id < 0 || p.down) set_hovered(p, under);
        PointerState& q = state_for(id);
        if (!q.down || !q.drag) break;
        GameObject* drag = q.drag.get();
        bool at_once = false;
        for (PointerHandler* h : handlers_on(*drag, K::Drag)) at_once = at_once || h->drags_from_press();
        if (!q.dragging && glm::length(pos - q.press_position) >= (at_once ? 0.0f : drag_threshold)) {
          q.dragging = true;
          PointerEventData d = data_for(q, delta);
          send(drag, K::BeginDrag, d);
        }
        if (state_for(id).dragging) {
          PointerEventData d = data_for(state_for(id), delta);
          send(drag, K::Drag, d);
        }
        break;
      }
      case PointerPhase::Up: {
        set_hovered(p, under);
        PointerState& q = state_for(id);
        GameObject* press = q.press.get();
        GameObject* drag = q.drag.get();
        const bool was_dragging = q.dragging;
        q.down = false;
        q.dragging = false;
        PointerEventData d = data_for(q, delta);
        d.dragging = was_dragging;
        send(press, K::Up, d);
        // A click is a release over the element that took the press.
        GameObject* click_target = handler_for(under, K::Click);
        if (press && click_target == press) {
          state_for(id).last_click_time = Time::unscaled_time();
          send(press, K::Click, d);
        }
        if (was_dragging) send(drag, K::EndDrag, d);
        PointerState& r = state_for(id);
        r.press = nullptr;
        r.drag = nullptr;
        if (id >= 0) {
          set_hovered(r, nullptr);  // a lifted finger leaves
          pointers.erase(std::remove_if(pointers.begin(), pointers.end(), [&](const PointerState& s) { return s.id == id; }),
                         pointers.end());
        }
        break;
      }
    }
  }
};

Service& S() {
  static Service* s = new Service;  // lives as long as the program, like every service
  return *s;
}

}  // namespace

void EventSystem::install() {
  static bool done = false;
  if (done) return;
  done = true;
  // After every input source (they run at lower orders), before the game's steps.
  Engine::add_service(&S(), 10);
}

void EventSystem::set_drag_threshold(float pixels) { S().drag_threshold = std::max(0.0f, pixels); }

Vec2 EventSystem::to_screen(Vec2 input_pixels) { return {input_pixels.x, Input::screen_size().y - input_pixels.y}; }

Graphic* EventSystem::raycast(Vec2 screen_point) {
  const std::vector<Canvas*> canvases = Canvas::roots();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& c = **it;
    if (c.render_mode != CanvasRenderMode::ScreenSpace || !c.receives_pointer) continue;
    Graphic* top = nullptr;
    // Drawing order: the last graphic that contains the point is on top.
    walk_canvas(c, [&](const UiVisit& v) {
      if (!v.graphic.raycast_target || !v.blocks_raycasts) return;
      if (v.graphic.hit(v.to_screen.inverse().apply(screen_point))) top = &v.graphic;
    });
    if (top) return top;
  }
  return nullptr;
}

bool EventSystem::pointer_over_ui(int pointer_id) {
  for (const auto& p : S().pointers)
    if ((pointer_id == -1 && p.hovered) || (p.id == pointer_id && p.hovered)) return true;
  return false;
}

}  // namespace rb
