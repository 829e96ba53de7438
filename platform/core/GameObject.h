#pragma once
// Scene objects: a name, tag, layer, active flag, one transform and an ordered
// list of components. The engine owns them; game code holds raw pointers for
// the moment or Ref<> across frames.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rb {

class Scene;

class GameObject {
 public:
  // A new object in the scene being built, else in the active scene; under
  // `parent` (keeping local values zero) when given.
  static GameObject& create(std::string name, Transform* parent = nullptr);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();
  RB_POOLED_STORAGE

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }
  void set_layer_recursive(int l);

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_; }
  void set_active(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Life* life() const { return life_.life(); }
  Scene* scene() const;
  // True from the destroy request until the object is gone.
  bool destroy_requested() const { return destroy_requested_; }

  template <class T, class... A>
  T& add_component(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c), Component::hooks_of<T>());
    return ref;
  }

  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The object first, then its children depth first; only what is active in
  // the hierarchy unless include_inactive.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    T* found = nullptr;
    visit(include_inactive, [&](const GameObject& o) {
      if (!found) found = o.get_component<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    visit(include_inactive, [&](const GameObject& o) {
      for (auto* t : o.get_components<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->game_object().get_component<T>()) return c;
    return nullptr;
  }
  using ComponentList = std::vector<std::unique_ptr<Component>, pool::Allocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }

  // Active objects of every loaded scene.
  static GameObject* find(std::string_view name);
  static GameObject* find_with_tag(std::string_view tag);
  static std::vector<GameObject*> find_all_with_tag(std::string_view tag);
  template <class T>
  static T* find_object_of_type(bool include_inactive = false) {
    T* found = nullptr;
    for_each_object([&](GameObject& o) {
      if (found || (!include_inactive && !o.active_)) return;
      for (auto& c : o.components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) { found = t; return; }
    });
    return found;
  }
  template <class T>
  static std::vector<T*> find_objects_of_type(bool include_inactive = false) {
    std::vector<T*> out;
    for_each_object([&](GameObject& o) {
      if (!include_inactive && !o.active_) return;
      for (auto& c : o.components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    });
    return out;
  }

  // Walks the object and its descendants; `fn` returns false to stop.
  template <class F>
  void visit(bool include_inactive, F&& fn) const {
    visit_impl(include_inactive, fn);
  }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  explicit GameObject(std::string name);
  void attach(std::unique_ptr<Component> c, uint8_t hooks);
  void update_active(bool parent_active);
  template <class F>
  bool visit_impl(bool include_inactive, F& fn) const {
    if (!include_inactive && !active_) return true;
    if (!fn(*this)) return false;
    for (Transform* c : transform_.children())
      if (!c->game_object().visit_impl(include_inactive, fn)) return false;
    return true;
  }
  static void for_each_object(const std::function<void(GameObject&)>& fn);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_ = false;           // active in the hierarchy
  bool destroy_requested_ = false;
  bool awake_ = true;             // false while its build scope is open
  double destroy_at_ = -1;        // scaled time of a delayed destroy
  Scene* scene_ = nullptr;        // meaningful on roots
  int32_t slot_ = -1;             // place in the engine's object list
  Transform transform_;
  ComponentList components_;
  LifeOwner life_;
};

// Deferred to the end of the frame, or to `delay` seconds of scaled time from
// now (the earliest of several requests wins). Takes the children it has then.
void destroy(GameObject& obj, float delay = 0.0f);
void destroy(GameObject* obj, float delay = 0.0f);
void destroy(Component& c);
// Destroy every child of `parent` (not `parent` itself).
void destroy_children(Transform& parent);

template <class T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

}  // namespace rb
