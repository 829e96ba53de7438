#pragma once
// The theme of an arena: ice, dust or forest. Drawing a theme swaps the
// materials of every maze wall, ground tile and border piece, recolours the
// shared trail material, shows that theme's decorations only and picks the
// sound shells make when they end. Before its first frame it also sets the
// sun and the torches for day or night from the stored "night_mode".
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace rb {
class Light;
}

class scence_type : public rb::Component {
 public:
  // A fixed underlying type: any int is a value, and all but 0 and 1 read as Forest.
  enum types : int { Ice = 0, Dust = 1, Forest = 2 };
  static constexpr int kTypeCount = 3;

  // One value per theme, in the order ice, dust, forest.
  template <class T>
  struct per_theme {
    T ice{}, dust{}, forest{};
    // Anything other than Ice or Dust reads as Forest.
    const T& of(types t) const { return t == Ice ? ice : t == Dust ? dust : forest; }
  };
  using clips = per_theme<rb::AudioClipPtr>;
  using ground_materials = per_theme<std::shared_ptr<rb::Material>>;
  using wall_materials = per_theme<std::shared_ptr<rb::Material>>;
  using out_material = per_theme<std::shared_ptr<rb::Material>>;
  using TrailColors = per_theme<rb::Color>;
  using objects = per_theme<rb::Ref<rb::GameObject>>;

  // The theme of the arena created last.
  static rb::Ref<scence_type> theme;
  types type = Ice;
  // What a shell plays when it ends; taken by each shell as it is made.
  static rb::AudioClipPtr selected_clip;
  clips clip;
  ground_materials ground_material;
  wall_materials wall_material;
  out_material outss;
  TrailColors trail_color;
  objects obje;
  rb::Ref<rb::Transform> labrinth;       // each direct child: a wall with a mesh renderer
  rb::Ref<rb::Transform> Ground;         // each direct child: a ground tile
  rb::Ref<rb::Transform> out_transform;  // each direct child: a border piece
  std::shared_ptr<rb::Material> trail_material;
  rb::Ref<rb::Light> directional_light;
  rb::Ref<rb::GameObject> torchs;

  // Draws one of the three themes with equal chance and applies it.
  void random_theme();
  // Applies `type`, and writes a "theme" event (theme name, night).
  void theme_up();

 protected:
  void on_created() override;
  void on_first_frame() override;
};
