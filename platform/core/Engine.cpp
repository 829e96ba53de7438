/*
 * Owns the game objects and drives their components through life, frame and destruction. New
 * components enter the per-hook lists and, once live, a queue for their first-frame step; the
 * frame loop then calls only those that are started and live. Destruction is queued as weak
 * references and carried out near the end of the frame, so steps can hold raw pointers while they
 * run. Lists hold null where something was removed and are compacted later, which keeps indices
 * steady during a walk. Services such as physics or drawing plug into fixed points of the same
 * frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace rb {

namespace {

// One list per hook, in the order of Component::Hook's bits.
enum HookListIndex { kStepList = 0, kFrameList = 1, kLateList = 2, kHookCount = 3 };

// Dirty means the list may hold nulls or be out of order; sort_behaviours clears it before a walk.
struct HookList {
  std::vector<Component*> list;
  bool dirty = false;
};

struct ServiceEntry {
  Service* service;
  int order;
};

struct State {
  // An object's slot_ is its index here. Freeing leaves a null, so the other slots stay right
  // until destroy_pending closes the gaps and renumbers them.
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order, with holes
  size_t object_holes = 0;
  // Per hook (step, frame, late frame): the components whose class has that
  // step, sorted by (order, seq) at the start of each walk. A subset of one
  // sorted list keeps its order, so each phase calls the same components in
  // the same order as a walk over all of them would.
  HookList hooks[kHookCount];
  std::vector<Ref<Component>> pending_starts;
  std::vector<Ref<GameObject>> destroy_queue;
  // Objects with a destroy time still ahead; the time itself is kept in the object's destroy_at_.
  std::vector<Ref<GameObject>> delayed;
  std::vector<Ref<Component>> component_destroy_queue;
  std::vector<std::vector<GameObject*>> build_stack;  // objects made by open build scopes
  std::vector<std::vector<GameObject*>> spare_lists;  // emptied scope lists, kept for their capacity
  std::vector<ServiceEntry> services;
  // Grows by one per attached component and is not set back by reset, so creation order never
  // ties.
  uint64_t next_seq = 1;
};

// The engine's objects are torn down by Engine::reset, never by static
// destructors: exit() called from a library mid-frame would otherwise
// destroy them after the registries their components leave.
State& S() {
  static State* s = new State;
  return *s;
}

}  // namespace

// --- Component -------------------------------------------------------------

Component::~Component() {
  Scheduler::stop_all(*this);
  auto& s = S();
  for (int h = 0; h < kHookCount; ++h) {
    auto& l = s.hooks[h];
    const int32_t i = slot_[h];
    // The slot is checked against this component before it is touched. The entry is nulled rather
    // than erased, because a step may destroy components while dispatch is walking the same list
    // by index.
    if (i >= 0 && i < static_cast<int32_t>(l.list.size()) && l.list[i] == this) {
      l.list[i] = nullptr;
      l.dirty = true;
    }
  }
}

Transform& Component::transform() const { return object_->transform(); }

// Reads live_, not enabled_: an enabled component on an inactive or still sleeping object answers
// false.
bool Component::is_active_and_enabled() const { return live_; }

void Component::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // With no step to run yet, only the flag is kept. Whoever creates or activates the component
  // later (attach, update_active or wake) reads enabled_ then.
  if (!object_ || !created_ || destroying_ || !object_->active_in_hierarchy()) return;
  if (on && !live_) {
    // Set before the step runs, so a step that calls set_enabled again sees the new state and the
    // two steps stay paired.
    live_ = true;
    on_enabled();
    Engine::component_became_live(*this);
  } else if (!on && live_) {
    live_ = false;
    on_disabled();
  }
}

Sequence Component::start_sequence(Task task) { return Scheduler::start(*this, std::move(task)); }
void Component::stop_sequence(const Sequence& s) {
  if (s.state() && s.running()) Scheduler::stop(s);
}
void Component::stop_all_sequences() { Scheduler::stop_all(*this); }

// --- GameObject --------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go in reverse order of addition, as they were built up.
  while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::create(std::string name, Transform* parent) {
  auto& s = S();
  auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& o = *obj;
  // Stored on every object, though only a root's value is consulted when asking for an object's
  // scene or clearing one.
  o.scene_ = SceneManager::target_scene();
  o.slot_ = static_cast<int32_t>(s.objects.size());
  s.objects.push_back(std::move(obj));
  const bool building = !s.build_stack.empty();
  // Inside a build scope the object sleeps: components attached to it run no steps until the
  // outermost scope ends and wakes the whole set in execution order.
  o.awake_ = !building;
  if (building) s.build_stack.back().push_back(&o);
  if (parent) {
    if (parent->children_.empty()) parent->children_.reserve(4);
    parent->children_.push_back(&o.transform_);
    o.transform_.parent_ = parent;
    o.transform_.invalidate();
  }
  // A child made under an inactive parent starts inactive, so its components are not created until
  // update_active switches it on.
  o.active_ = parent ? parent->game_object().active_in_hierarchy() : true;
  return o;
}

Scene* GameObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  // The root decides, so a child moved under another tree belongs to that tree's scene whatever
  // its own scene_ says.
  return t->game_object().scene_;
}

void GameObject::set_layer_recursive(int l) {
  visit(true, [&](const GameObject& o) {
    const_cast<GameObject&>(o).layer_ = l;
    return true;
  });
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t hooks) {
  auto& s = S();
  c->object_ = this;
  c->hooks_ = hooks;
  c->seq_ = s.next_seq++;
  // Asked once, after construction, when the virtual call reaches the derived class. A later
  // change in its answer has no effect on sorting.
  c->order_ = c->execution_order();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Must follow the lines above, since registering reads hooks_ and the sort reads order_ and
  // seq_.
  Engine::register_component(*raw);
  if (awake_ && active_) {
    raw->created_ = true;
    raw->on_created();
    // Everything is checked again because on_created may have disabled the component, enabled it
    // already or switched the object off.
    if (raw->enabled_ && !raw->live_ && active_ && !raw->destroying_) {
      raw->live_ = true;
      raw->on_enabled();
      Engine::component_became_live(*raw);
    }
  }
}

void GameObject::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  const Transform* p = transform_.parent();
  update_active(p ? p->game_object().active_in_hierarchy() : true);
}

void GameObject::update_active(bool parent_active) {
  // Collect every object whose state flips, set the flags, then run the steps
  // parent first, so a step sees the hierarchy as it now is.
  std::vector<GameObject*> flipped;
  std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool pa) {
    const bool now = pa && o.active_self_;
    // Objects whose effective state stays the same get no steps. Switching off a parent whose
    // child is already off by itself flips the parent alone.
    if (now != o.active_) {
      o.active_ = now;
      flipped.push_back(&o);
    }
    for (Transform* c : o.transform_.children()) walk(c->game_object(), now);
  };
  walk(*this, parent_active);
  for (GameObject* o : flipped) {
    // A sleeping object has its flag updated but no steps; wake reads the flag later.
    if (!o->awake_) continue;
    if (o->active_) {
      // Walked by index with the size read each time, since a step may attach more components and
      // move the array.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // An earlier step may have switched the object off again; the rest then stay as they are.
        if (!o->active_) break;
        if (c->destroying_) continue;
        if (!c->created_) {
          c->created_ = true;
          c->on_created();
        }
        if (c->enabled_ && !c->live_ && o->active_) {
          c->live_ = true;
          c->on_enabled();
          Engine::component_became_live(*c);
        }
      }
    } else {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->live_) {
          c->live_ = false;
          c->on_disabled();
        }
        // Stopped even for components that were not live, since sequences belong to the component
        // and must not go on under an inactive object.
        Scheduler::stop_all(*c);
      }
    }
  }
}

void GameObject::for_each_object(const std::function<void(GameObject&)>& fn) { Engine::for_each_object(fn); }

GameObject* GameObject::find(std::string_view name) {
  // Inactive objects are skipped, and the earliest created match wins when several share the name.
  for (auto& o : S().objects)
    if (o && o->active_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* GameObject::find_with_tag(std::string_view tag) {
  for (auto& o : S().objects)
    if (o && o->active_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::find_all_with_tag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& o : S().objects)
    if (o && o->active_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void destroy(GameObject& obj, float delay) {
  // A negative delay counts as zero. Even then the object lives on until destroy_pending runs, so
  // the caller may finish using it.
  Engine::request_destroy(obj, Time::time() + std::max(0.0f, delay));
}
void destroy(GameObject* obj, float delay) {
  if (obj) destroy(*obj, delay);
}
void destroy(Component& c) { Engine::request_destroy(c); }
void destroy_children(Transform& parent) {
  // Requests are only queued, so the child list does not shrink under this loop.
  for (Transform* c : parent.children()) destroy(c->game_object());
}

// --- Engine ----------------------------------------------------------------

void Engine::for_each_object(const std::function<void(GameObject&)>& fn) {
  auto& objs = S().objects;
  // The count is taken first, so objects created by the callback are not visited; indexing
  // survives the array moving when they are added.
  const size_t n = objs.size();
  for (size_t i = 0; i < n && i < objs.size(); ++i)
    if (objs[i]) fn(*objs[i]);
}

size_t Engine::object_count() { return S().objects.size() - S().object_holes; }

void Engine::register_component(Component& c) {
  auto& s = S();
  for (int h = 0; h < kHookCount; ++h) {
    // Bit h selects list h: hooks of 5 (binary 101) put the component in the step and late lists,
    // not the frame list.
    if (!(c.hooks_ & (1u << h))) continue;
    auto& l = s.hooks[h];
    c.slot_[h] = static_cast<int32_t>(l.list.size());
    l.list.push_back(&c);
    l.dirty = true;
  }
}

void Engine::component_became_live(Component& c) {
  // The first-frame step happens once in a lifetime, and the pending flag keeps a component
  // toggled off and on from being queued twice.
  if (c.started_ || c.start_pending_) return;
  c.start_pending_ = true;
  S().pending_starts.emplace_back(&c);
}

void Engine::sort_behaviours(int hook) {
  auto& l = S().hooks[hook];
  if (!l.dirty) return;
  auto& b = l.list;
  b.erase(std::remove(b.begin(), b.end(), nullptr), b.end());
  auto by_order = [](const Component* x, const Component* y) {
    if (x->order_ != y->order_) return x->order_ < y->order_;
    return x->seq_ < y->seq_;
  };
  // By execution order, then creation: (0, 4), (-5, 9), (0, 2) becomes (-5, 9), (0, 2), (0, 4).
  // Lists are often sorted already, as new components have the highest seq_.
  if (!std::is_sorted(b.begin(), b.end(), by_order)) std::stable_sort(b.begin(), b.end(), by_order);
  // Positions have moved, and a destructor finds its entry through slot_, so each one is
  // rewritten.
  for (size_t i = 0; i < b.size(); ++i) b[i]->slot_[hook] = static_cast<int32_t>(i);
  l.dirty = false;
}

template <class F>
void Engine::dispatch(int hook, F&& step) {
  sort_behaviours(hook);
  // Components added meanwhile wait for the next walk (they have not had
  // their first-frame step yet anyway); removed ones read as null.
  auto& b = S().hooks[hook].list;
  const size_t n = b.size();
  for (size_t i = 0; i < n && i < b.size(); ++i) {
    Component* c = b[i];
    // Not started means on_first_frame is still owed, so a component enabled during this walk
    // waits for the next run_pending_starts.
    if (c && c->started_ && c->live_) step(*c);
  }
}

void Engine::run_pending_starts() {
  auto& s = S();
  for (int round = 0; round < 16 && !s.pending_starts.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    // Components made live by a first-frame step land in the emptied queue and run in the next
    // round of this same call. After 16 rounds the remainder waits for the next call, so an
    // endless chain cannot hang the frame.
    batch.swap(s.pending_starts);
    auto by_order = [](const Ref<Component>& x, const Ref<Component>& y) {
      Component* a = x.get();
      Component* b = y.get();
      // Dead references sort last, which keeps the comparison consistent when some components are
      // gone.
      if (!a || !b) return a != nullptr && b == nullptr;
      if (a->order_ != b->order_) return a->order_ < b->order_;
      return a->seq_ < b->seq_;
    };
    if (!std::is_sorted(batch.begin(), batch.end(), by_order)) std::stable_sort(batch.begin(), batch.end(), by_order);
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared before the test below, so a component disabled before its first frame can be
      // queued again when it is next enabled.
      c->start_pending_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      c->on_first_frame();
    }
  }
}

void Engine::wake(std::vector<GameObject*>& objects) {
  // Nothing is freed before the frame ends, so raw pointers are safe here.
  static std::vector<Component*> comps;
  // The scratch list works as a stack: if the outer call holds 5 entries, a nested one starts at
  // 5, adds its own and shrinks back to 5. Entries are read by index because a nested call may
  // move the storage.
  const size_t base = comps.size();  // a step below may wake another tree
  for (GameObject* o : objects) {
    // All objects are awake before any step runs, so a step that activates or extends another
    // object of the set takes effect at once. Inactive ones get their steps from update_active
    // later.
    o->awake_ = true;
    if (!o->active_) continue;
    for (auto& c : o->components_) comps.push_back(c.get());
  }
  auto by_order = [](const Component* x, const Component* y) {
    if (x->order_ != y->order_) return x->order_ < y->order_;
    return x->seq_ < y->seq_;
  };
  if (!std::is_sorted(comps.begin() + base, comps.end(), by_order))
    std::stable_sort(comps.begin() + base, comps.end(), by_order);
  const size_t end = comps.size();
  for (size_t i = base; i < end; ++i) {
    Component* c = comps[i];
    // Steps run earlier in this loop may have switched this object off or begun destroying the
    // component.
    if (c->destroying_ || !c->object_->active_) continue;
    if (!c->created_) {
      c->created_ = true;
      c->on_created();
    }
    if (c->enabled_ && !c->live_ && c->object_->active_) {
      c->live_ = true;
      c->on_enabled();
      component_became_live(*c);
    }
  }
  comps.resize(base);
}

bool Engine::building() { return !S().build_stack.empty(); }
void Engine::begin_build() {
  auto& s = S();
  if (s.spare_lists.empty()) {
    s.build_stack.emplace_back();
  } else {
    s.build_stack.push_back(std::move(s.spare_lists.back()));
    s.spare_lists.pop_back();
  }
}
void Engine::end_build() {
  auto& s = S();
  // Needs an open scope. The list is taken off the stack before waking, so objects that the woken
  // steps create outside a new scope are awake at once.
  std::vector<GameObject*> made = std::move(s.build_stack.back());
  s.build_stack.pop_back();
  if (!s.build_stack.empty()) {
    // A nested scope wakes with its outer one.
    auto& outer = s.build_stack.back();
    outer.insert(outer.end(), made.begin(), made.end());
  } else {
    wake(made);
  }
  made.clear();
  s.spare_lists.push_back(std::move(made));
}

void Engine::request_destroy(GameObject& o, double at) {
  auto& s = S();
  if (at <= Time::time()) {
    // The flag keeps an object from being queued twice.
    if (!o.destroy_requested_) {
      o.destroy_requested_ = true;
      s.destroy_queue.emplace_back(&o);
    }
    return;
  }
  // A negative destroy_at_ means no time is set. The earliest request wins: asking for 5, then 3,
  // then 8 leaves 3, with a single entry in the delayed list.
  if (o.destroy_at_ < 0 || at < o.destroy_at_) {
    if (o.destroy_at_ < 0) s.delayed.emplace_back(&o);
    o.destroy_at_ = at;
  }
}

void Engine::request_destroy(Component& c) {
  if (c.destroying_) return;
  S().component_destroy_queue.emplace_back(&c);
}

void Engine::destroy_component_now(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  if (c.live_) {
    c.live_ = false;
    c.on_disabled();
  }
  Scheduler::stop_all(c);
  // A component that never had on_created gets no on_destroyed either.
  if (c.created_) c.on_destroyed();
  GameObject& o = c.game_object();
  auto& comps = const_cast<GameObject::ComponentList&>(o.components());
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      // Frees the component, so c must not be used after this.
      comps.erase(it);
      break;
    }
}

static void collect(GameObject& o, std::vector<GameObject*>& out) {
  // Parents come before their children; destroy_object_now relies on this to free in reverse.
  out.push_back(&o);
  for (Transform* c : o.transform().children()) collect(c->game_object(), out);
}

void Engine::destroy_object_now(GameObject& root) {
  // Objects are freed only at the end of this function, so the steps it
  // runs may ask for more destruction (queued) but cannot pull one away.
  auto& s = S();
  static std::vector<GameObject*> tree;
  tree.clear();
  collect(root, tree);
  // The whole tree is disabled before any on_destroyed runs, so no part of it is still live when
  // the second pass begins.
  for (size_t k = 0; k < tree.size(); ++k) {
    GameObject* o = tree[k];
    o->destroy_requested_ = true;
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->live_) {
        c->live_ = false;
        c->on_disabled();
      }
      Scheduler::stop_all(*c);
    }
  }
  for (size_t k = 0; k < tree.size(); ++k) {
    GameObject* o = tree[k];
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!c->destroying_) {
        c->destroying_ = true;
        if (c->created_) c->on_destroyed();
      }
    }
  }
  // Steps above may have added children; they go too.
  tree.clear();
  collect(root, tree);
  if (Transform* p = root.transform().parent()) {
    auto& sib = p->children_;
    // Unlinked from the surviving parent first, so it keeps no pointer to a freed child.
    sib.erase(std::find(sib.begin(), sib.end(), &root.transform()));
    root.transform().parent_ = nullptr;
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    const int32_t slot = o->slot_;
    // Walking backwards, the children are already freed; their pointers are dropped before the
    // parent's own destructor runs.
    o->transform().children_.clear();
    s.objects[slot].reset();
    ++s.object_holes;
  }
}

void Engine::destroy_pending() {
  auto& s = S();
  const double now = Time::time();
  for (auto& r : s.delayed) {
    GameObject* o = r.get();
    // The small tolerance lets a time that rounding left just short count as reached. Passing now,
    // not the stored time, sends the request straight to the queue.
    if (o && o->destroy_at_ >= 0 && o->destroy_at_ <= now + 1e-9) request_destroy(*o, now);
  }
  s.delayed.erase(std::remove_if(s.delayed.begin(), s.delayed.end(),
                                 [](const Ref<GameObject>& r) { return !r || r->destroy_requested(); }),
                  s.delayed.end());
  // Destroy steps may queue more destruction, which further rounds take up. After 16 rounds the
  // rest stays queued for the next frame.
  for (int round = 0; round < 16 && (!s.destroy_queue.empty() || !s.component_destroy_queue.empty()); ++round) {
    std::vector<Ref<Component>> comps;
    comps.swap(s.component_destroy_queue);
    for (auto& r : comps)
      if (r) destroy_component_now(*r);
    std::vector<Ref<GameObject>> q;
    q.swap(s.destroy_queue);
    for (auto& r : q)
      if (r) destroy_object_now(*r);
  }
  // Compacts only when over 64 slots are empty and they exceed a quarter of the array: 100 holes
  // in 399 slots qualify, in 400 they do not. This spares small or mostly full arrays the
  // renumbering.
  if (s.object_holes > 64 && s.object_holes * 4 > s.objects.size()) {
    auto& objs = s.objects;
    objs.erase(std::remove(objs.begin(), objs.end(), nullptr), objs.end());
    for (size_t i = 0; i < objs.size(); ++i) objs[i]->slot_ = static_cast<int32_t>(i);
    s.object_holes = 0;
  }
}

void Engine::destroy_all_now() {
  auto& s = S();
  // Roots are gathered first as weak references, because destroying them changes the array and a
  // step may affect the other roots.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : s.objects)
    if (o && !o->transform().parent()) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (r) destroy_object_now(*r);
}

void Engine::destroy_scene_objects_now(void* scene) {
  auto& s = S();
  std::vector<Ref<GameObject>> roots;
  for (auto& o : s.objects)
    if (o && !o->transform().parent() && o->scene_ == scene) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (r) destroy_object_now(*r);
}

void Engine::add_service(Service* svc, int order) {
  auto& v = S().services;
  v.push_back({svc, order});
  // The stable sort keeps services of equal order in the sequence they were added.
  std::stable_sort(v.begin(), v.end(), [](const ServiceEntry& a, const ServiceEntry& b) { return a.order < b.order; });
}

void Engine::remove_service(Service* svc) {
  auto& v = S().services;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const ServiceEntry& e) { return e.service == svc; }), v.end());
}

namespace {

// Services come and go while a frame walks them (the first animator or canvas
// of a run registers its service from inside a contact callback), so each
// walk goes over a copy and passes over a service removed meanwhile.
template <class F>
void for_each_service(F&& call) {
  const std::vector<ServiceEntry> walk = S().services;
  for (const ServiceEntry& e : walk) {
    const auto& now = S().services;
    const bool still_there =
        std::any_of(now.begin(), now.end(), [&](const ServiceEntry& n) { return n.service == e.service; });
    if (still_there) call(*e.service);
  }
}

}  // namespace

void Engine::run_frame(double real_dt, bool draw) {
  auto& t = Time::state();
  ++t.frame;
  t.draw_ahead = 0;
  // A negative time counts as zero and a long stall is cut to kMaxDelta, which bounds the fixed
  // steps one frame has to catch up on at a given time scale.
  const double unscaled = std::clamp(real_dt, 0.0, static_cast<double>(Time::kMaxDelta));
  t.unscaled_delta = static_cast<float>(unscaled);
  t.unscaled_time += unscaled;
  // Scale touches only game time. At scale 0 no time accumulates for new fixed steps, while
  // on_frame and the services still run with the unscaled delta available.
  t.delta = static_cast<float>(unscaled * t.scale);
  t.time += t.delta;
  t.accumulator += t.delta;

  for_each_service([](Service& v) { v.poll_input(); });
  run_pending_starts();

  // Fixed steps: as many whole 0.02 s steps as scaled time allows.
  for_each_service([](Service& v) { v.before_steps(); });
  constexpr double step = Time::kFixedStep;
  // At 60 frames a second and scale 1, the first frame gathers 0.0167 and takes no step, the
  // second reaches 0.0333, takes one and keeps 0.0133. Six frames make five steps. The tolerance
  // stops rounding from pushing a due step into the next frame.
  while (t.accumulator >= step - 1e-7) {
    t.accumulator -= step;
    t.fixed_time += step;
    t.in_step = true;
    dispatch(kStepList, [](Component& c) { c.on_physics_step(); });
    for_each_service([&](Service& v) { v.simulate(static_cast<float>(step)); });
    t.in_step = false;
  }

  dispatch(kFrameList, [](Component& c) { c.on_frame(); });
  // Sequences resume after every on_frame and before animation and the late steps, which therefore
  // see what the sequences changed.
  Scheduler::resume_all();
  for_each_service([&](Service& v) { v.animate(t.delta, t.unscaled_delta); });
  dispatch(kLateList, [](Component& c) { c.on_late_frame(); });

  destroy_pending();
  SceneManager::process_requests();
  for_each_service([](Service& v) { v.end_of_frame(); });
  // Nothing is drawn before its pending first-frame steps have run.
  run_pending_starts();
  if (draw) for_each_service([](Service& v) { v.draw(); });
}

void Engine::poll_input_only() {
  for_each_service([](Service& v) { v.poll_input(); });
}

void Engine::draw_only(double ahead) {
  auto& t = Time::state();
  // Redraws between frames without advancing the game. The lead follows the time scale: 0.01 ahead
  // at scale 0.5 draws 0.005 ahead.
  t.draw_ahead = std::max(0.0, ahead) * t.scale;
  for_each_service([](Service& v) { v.draw(); });
}

void Engine::reset() {
  auto& s = S();
  Scheduler::reset();
  // Runs while the hook lists and queues still exist, since destroy steps and component
  // destructors use them. Anything those steps queue is dropped by the clearing below.
  destroy_all_now();
  s.objects.clear();
  s.object_holes = 0;
  for (auto& l : s.hooks) {
    l.list.clear();
    l.dirty = false;
  }
  s.pending_starts.clear();
  s.destroy_queue.clear();
  s.delayed.clear();
  s.component_destroy_queue.clear();
  s.build_stack.clear();
  SceneManager::reset();
  // Services are told to reset but stay registered for the next run.
  for_each_service([](Service& v) { v.reset(); });
  Time::reset();
  Application::reset();
  Random::seed(1);
}

}  // namespace rb
