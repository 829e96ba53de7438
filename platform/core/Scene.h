#pragma once
// Scenes are registered by name and built by code. Loads and unloads finish
// at the end of the frame they were asked for, in request order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool is_loaded() const { return loaded_; }

 private:
  friend class SceneManager;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
};

enum class LoadMode { Single, Additive };

struct AsyncOperation {
  bool done = false;
  bool cancelled = false;
  float progress = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedCallback = std::function<void(Scene&, LoadMode)>;

  static void register_scene(const std::string& name, Builder build);
  static bool has_scene(const std::string& name);
  static std::vector<std::string> scene_names();

  // Finishes at the end of this frame. An unknown name logs one line and
  // gives an operation that never completes.
  static std::shared_ptr<AsyncOperation> load_scene_async(const std::string& name,
                                                          LoadMode mode = LoadMode::Single);
  static void load_scene(const std::string& name, LoadMode mode = LoadMode::Single) {
    load_scene_async(name, mode);
  }
  static std::shared_ptr<AsyncOperation> unload_scene_async(const std::string& name);

  // The scene last loaded replacing all; empty before any load.
  static Scene* active_scene();
  static std::string active_scene_name();
  static Scene* get_scene(const std::string& name);  // a loaded scene, or null
  static std::vector<Scene*> loaded_scenes();
  // Where new objects go: the scene being built, else the active scene.
  static Scene* target_scene();

  // Runs after a loaded scene's created and enabled steps, before its
  // first-frame steps. Returns an id for remove_loaded_callback.
  static int add_loaded_callback(LoadedCallback cb);
  static void remove_loaded_callback(int id);

  // Frame loop side: completes the requests made before this call.
  static void process_requests();
  // Loads a scene at once (the runner's first scene and tests).
  static void load_now(const std::string& name, LoadMode mode = LoadMode::Single);
  static void reset();  // forgets loaded scenes and requests, keeps registrations

 private:
  static void load_into(const std::string& name, LoadMode mode, AsyncOperation* op);
  static void do_unload(Scene* scene);
};

}  // namespace rb
