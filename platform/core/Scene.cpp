/*
 * Queues load and unload requests in one shared state and carries them out when process_requests
 * is called. A load creates the Scene, makes it the build target, runs its registered builder and
 * then tells the callbacks; an unload destroys the scene's objects and then the Scene. load_now
 * takes the same loading path without the queue. The loaded list owns the Scenes, so a Scene
 * pointer is good only until that scene is unloaded, replaced by a Single load or dropped by
 * reset.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace rb {

namespace {

struct Request {
  enum Kind { Load, Unload } kind;
  std::string name;
  LoadMode mode;
  std::shared_ptr<AsyncOperation> op;
};

struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::unique_ptr<Scene>> loaded;
  Scene* active = nullptr;
  // Set only while a builder runs.
  Scene* building = nullptr;
  std::deque<Request> requests;
  std::vector<std::pair<int, SceneManager::LoadedCallback>> callbacks;
  int next_callback = 1;
  int next_handle = 1;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void SceneManager::do_unload(Scene* scene) {
  auto& s = S();
  // The objects go first, while the Scene they belong to still exists; the erase below frees it.
  Engine::destroy_scene_objects_now(scene);
  scene->loaded_ = false;
  // No other loaded scene is promoted, so there is no active scene until the next Single load.
  if (s.active == scene) s.active = nullptr;
  s.loaded.erase(std::remove_if(s.loaded.begin(), s.loaded.end(),
                                [&](const std::unique_ptr<Scene>& p) { return p.get() == scene; }),
                 s.loaded.end());
}

void SceneManager::register_scene(const std::string& name, Builder build) { S().builders[name] = std::move(build); }
bool SceneManager::has_scene(const std::string& name) { return S().builders.count(name) != 0; }
std::vector<std::string> SceneManager::scene_names() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().builders) out.push_back(k);
  return out;
}

std::shared_ptr<AsyncOperation> SceneManager::load_scene_async(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  auto& s = S();
  if (!has_scene(name)) {
    log::error("no scene is called \"", name, "\"");
    return op;
  }
  if (mode == LoadMode::Single) {
    // A Single load replaces whatever earlier requests would have produced, so they are dropped.
    // After Additive A, Single B, Additive C, the queue holds B and C, and A's operation reads as
    // cancelled.
    for (auto& r : s.requests) r.op->cancelled = true;
    s.requests.clear();
  }
  s.requests.push_back({Request::Load, name, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unload_scene_async(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  // The mode is not used for an unload. The name is looked up only when the request is processed,
  // so a load queued just before it can be undone.
  S().requests.push_back({Request::Unload, name, LoadMode::Additive, op});
  return op;
}

Scene* SceneManager::active_scene() { return S().active; }
std::string SceneManager::active_scene_name() { return S().active ? S().active->name() : std::string(); }
Scene* SceneManager::target_scene() { return S().building ? S().building : S().active; }

Scene* SceneManager::get_scene(const std::string& name) {
  for (auto& p : S().loaded)
    if (p->name() == name) return p.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loaded_scenes() {
  std::vector<Scene*> out;
  for (auto& p : S().loaded) out.push_back(p.get());
  return out;
}

int SceneManager::add_loaded_callback(LoadedCallback cb) {
  auto& s = S();
  s.callbacks.emplace_back(s.next_callback, std::move(cb));
  return s.next_callback++;
}

void SceneManager::remove_loaded_callback(int id) {
  auto& c = S().callbacks;
  // Ids count up and are not reused, even after reset, so a stale id removes nothing.
  c.erase(std::remove_if(c.begin(), c.end(), [&](auto& p) { return p.first == id; }), c.end());
}

void SceneManager::load_into(const std::string& name, LoadMode mode, AsyncOperation* op) {
  auto& s = S();
  if (mode == LoadMode::Single) {
    Engine::destroy_all_now();
    for (auto& p : s.loaded) p->loaded_ = false;
    s.loaded.clear();
    s.active = nullptr;
  }
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->handle_ = s.next_handle++;
  Scene* raw = scene.get();
  s.loaded.push_back(std::move(scene));
  // The active scene is set before any of its objects exist, so their
  // created steps can read its name.
  if (mode == LoadMode::Single) s.active = raw;
  if (op) {
    // Marked done before the builder runs, so code called from the builder or the callbacks
    // already sees the load as complete.
    op->done = true;
    op->progress = 1;
  }
  {
    // Saved and put back because a builder may itself call load_now, which would otherwise leave
    // the outer scene's later objects without their target.
    Scene* prev = s.building;
    s.building = raw;
    BuildScope scope;
    s.builders[name](*raw);
    s.building = prev;
  }
  raw->loaded_ = true;
  EventLog::emit("scene_loaded", {{"name", name}});
  // Iterates over a copy, so a callback may add or remove callbacks. One added now first runs at
  // the next load; one removed now may still run this time.
  auto callbacks = s.callbacks;
  for (auto& [id, cb] : callbacks) cb(*raw, mode);
}

void SceneManager::process_requests() {
  auto& s = S();
  std::deque<Request> batch;
  // Requests made by builders or callbacks land in the emptied queue and wait for the next call,
  // so a scene that asks for another load cannot keep this loop going forever.
  batch.swap(s.requests);
  while (!batch.empty()) {
    Request r = std::move(batch.front());
    batch.pop_front();
    if (r.op->cancelled) continue;
    if (r.kind == Request::Load) {
      load_into(r.name, r.mode, r.op.get());
    } else {
      Scene* scene = get_scene(r.name);
      if (scene) do_unload(scene);
      else log::warn("cannot unload \"", r.name, "\": it is not loaded");
      // An unload counts as done even if the scene was not loaded, so code waiting on it does not
      // hang.
      r.op->done = true;
      r.op->progress = 1;
    }
  }
}

void SceneManager::load_now(const std::string& name, LoadMode mode) {
  if (!has_scene(name)) {
    log::error("no scene is called \"", name, "\"");
    return;
  }
  load_into(name, mode, nullptr);
}

// Runs no object destruction itself: it only drops the Scene records, the queue and the callbacks.
// Handle and callback numbering carries on.
void SceneManager::reset() {
  auto& s = S();
  s.loaded.clear();
  s.active = nullptr;
  s.building = nullptr;
  s.requests.clear();
  s.callbacks.clear();
}

}  // namespace rb
