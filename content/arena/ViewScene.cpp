/*
 * Registers a scene holding one arena, a fixed overhead camera and an optional choice of theme and
 * time of day. The scene's callback makes the camera, then runs the arena builder, then adds a
 * component that carries the choice read from the environment. That component acts on its first
 * frame, through the static scence_type::theme, so the builder must have set up the theme by then.
 * Without one, the choice has no effect.
 */
#include "content/arena/ViewScene.h"

#include <cstdlib>
#include <sstream>

#include "arena/NightLight.h"
#include "arena/scence_type.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace content::arena {

namespace {

// Applies the chosen theme and time of day after the arena's own first frame.
class ViewOverride : public rb::Component {
 public:
  ViewChoice choice;
  // The high order is what puts this after the arena's own components; run earlier, its choice
  // could be overwritten by theirs.
  int execution_order() const override { return 1000; }

 protected:
  void on_first_frame() override {
    scence_type* theme = scence_type::theme.get();
    if (!theme) return;
    if (choice.theme >= 0) {
      theme->type = static_cast<scence_type::types>(choice.theme);
      theme->theme_up();
    }
    if (choice.night >= 0) {
      if (theme->directional_light)
        theme->directional_light->transform().set_euler_angles(choice.night ? kNightSun : kDaySun);
      if (theme->torchs) theme->torchs->set_active(choice.night != 0);
    }
  }
};

}  // namespace

// Words are split at commas only and not trimmed, so "dust, night" sets the theme but reports "
// night" as unknown. Empty words are skipped, and of two themes or two times the last one wins.
ViewChoice parse_view_choice(const std::string& text) {
  ViewChoice c;
  std::istringstream in(text);
  for (std::string word; std::getline(in, word, ',');) {
    if (word == "ice") c.theme = scence_type::Ice;
    else if (word == "dust") c.theme = scence_type::Dust;
    else if (word == "forest") c.theme = scence_type::Forest;
    else if (word == "day") c.night = 0;
    else if (word == "night") c.night = 1;
    else if (!word.empty()) c.error += (c.error.empty() ? "" : ", ") + ("\"" + word + "\"");
  }
  return c;
}

void register_view_scene(const std::string& arena_name) {
  // The name is captured by value because the lambda runs when the scene is built, after the
  // caller's string may be gone. An unknown name builds nothing.
  register_view_scene(arena_name, [arena_name] {
    if (const CatalogEntry* e = find_arena(arena_name)) build_arena(e->data);
  });
}

void register_view_scene(const std::string& arena_name, std::function<void()> build) {
  rb::SceneManager::register_scene("View" + arena_name, [build](rb::Scene&) {
    auto& cam_obj = rb::GameObject::create("Main Camera");
    cam_obj.set_tag("MainCamera");
    cam_obj.transform().set_position(rb::Vec3(0, 40, 0));
    // Straight down, screen up = world -x, screen right = world +z.
    cam_obj.transform().set_rotation(rb::look_rotation(rb::Vec3(0, -1, 0), rb::Vec3(-1, 0, 0)));
    auto& cam = cam_obj.add_component<rb::Camera>();
    cam.orthographic = true;
    cam.orthographic_size = 20;
    cam.background = rb::Color(0.1f, 0.1f, 0.12f);

    build();
    auto& view = rb::GameObject::create("View").add_component<ViewOverride>();
    const char* env = std::getenv("REBOUND_VIEW");
    if (env) view.choice = parse_view_choice(env);
    if (!view.choice.error.empty())
      rb::log::warn("REBOUND_VIEW: ignoring ", view.choice.error, "; use ice, dust, forest, day or night");
  });
}

}  // namespace content::arena
