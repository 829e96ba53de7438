// The start-up scene, the plain main menu, and one scene per accepted arena
// file, named after the file.
#include <cstdlib>
#include <string>

#include "arena/enter_redirect.h"
#include "arena/light_setting.h"
#include "arena/redirect_scence.h"
#include "arena/scene_manager.h"
#include "common/GameNames.h"
#include "content/Registry.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/Fader.h"
#include "content/arena/ViewScene.h"
#include "content/icons/Icons.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiBuild.h"

namespace content {

namespace {

void build_startup(rb::Scene&) { rb::GameObject::create("Enter").add_component<enter_redirect>(); }

// A plain menu: a title, the two modes and the night switch.
void build_menu(rb::Scene&) {
  auto& cam = rb::GameObject::create("Main Camera");
  cam.set_tag("MainCamera");
  cam.add_component<rb::Camera>().background = rb::Color(0.13f, 0.17f, 0.24f);

  auto& canvas = rb::ui::make_canvas("Menu");
  auto& root = canvas.transform();
  auto& title = rb::ui::make_text(root, "Title", {0.5f, 1}, {0, -140}, {900, 120}, "REBOUND TANKS", 84);
  title.font_style = rb::FontStyle::Bold;
  title.shadow_color = rb::Color(0, 0, 0, 0.6f);

  auto& router = canvas.add_component<redirect_scence>();
  const struct {
    const char* label;
    const char* scene;
    float y;
  } modes[] = {{"1 PLAYER", scene_names::kOnePlayer, 30}, {"2 PLAYERS", scene_names::kTwoPlayer, -90}};
  for (const auto& m : modes) {
    // A mode whose scene this build does not have gets no button.
    if (!rb::SceneManager::has_scene(m.scene)) continue;
    auto& b = rb::ui::make_button(root, m.scene, {0.5f, 0.5f}, {0, m.y}, {380, 96}, m.label, nullptr,
                                  rb::Color(0.95f, 0.62f, 0.18f));
    icons::use_panel(*b.get_component<rb::Image>());
    b.on_click.add_listener([ref = rb::Ref<redirect_scence>(&router), scene = std::string(m.scene)] {
      if (ref) ref->redirect(scene);
    });
  }
  auto& night = rb::ui::make_button(root, "Night", {1, 1}, {-40, -40}, {96, 96});
  auto& sw = night.game_object().add_component<light_setting>();
  sw.light_bt = &night;
  sw.light_open = icons::get(icons::Icon::NightOff);
  sw.light_close = icons::get(icons::Icon::NightOn);
  router.load = &arena::make_fader(root);
}

}  // namespace

void register_arena_scenes() {
  rb::SceneManager::register_scene(kStartupScene, build_startup);
  rb::SceneManager::register_scene(scene_names::kMobilMenu, build_menu);

  const int refused = arena::load_catalog(arena::levels_dir());
  if (refused > 0) rb::log::warn(refused, " arena file(s) refused; the others are played");
  for (const auto& [name, entry] : arena::catalog()) {
    const std::string arena_name = name;
    rb::SceneManager::register_scene(arena_name, [arena_name](rb::Scene&) {
      if (const arena::CatalogEntry* e = arena::find_arena(arena_name)) arena::build_arena(e->data);
    });
    arena::register_view_scene(arena_name);
  }
  scene_manager::playable = arena::arena_playable;
}

}  // namespace content
