/*
 * Draws a theme and pushes it into the scene's materials, decorations and trail colour.
 * on_created() publishes the component and applies the theme at once, and on_first_frame() follows
 * with the sun and torches. theme_up() works from type alone, so it can run again whenever type
 * changes.
 */
#include "arena/scence_type.h"

#include "arena/NightLight.h"
#include "common/GameNames.h"
#include "platform/core/EventLog.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"

rb::Ref<scence_type> scence_type::theme;
rb::AudioClipPtr scence_type::selected_clip;

namespace {

// Reaches direct children only; a child without a mesh renderer is skipped, and an unset parent
// means nothing to dress.
void dress(const rb::Ref<rb::Transform>& parent, const std::shared_ptr<rb::Material>& material) {
  if (!parent) return;
  for (rb::Transform* child : parent->children())
    if (auto* r = child->game_object().get_component<rb::MeshRenderer>()) r->set_shared_material(material);
}

void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

const char* theme_name(scence_type::types t) {
  return t == scence_type::Ice ? "ice" : t == scence_type::Dust ? "dust" : "forest";
}

}  // namespace

void scence_type::on_created() {
  theme = this;
  random_theme();
}

void scence_type::on_first_frame() {
  const bool night = rb::Store::get_int(store_keys::kNightMode) != 0;
  if (directional_light) directional_light->transform().set_euler_angles(night ? kNightSun : kDaySun);
  show(torchs, night);
}

void scence_type::random_theme() {
  // The upper bound is exclusive: range_int(0, 3) yields 0, 1 or 2, the enum's three values.
  type = static_cast<types>(rb::Random::range_int(0, kTypeCount));
  theme_up();
}

void scence_type::theme_up() {
  selected_clip = clip.of(type);
  if (trail_material) trail_material->color = trail_color.of(type);
  // Folds an out-of-range type into Forest, as per_theme::of() does, so the decorations agree with
  // the materials: type 7 shows forest and hides the other two.
  const types shown = type == Ice || type == Dust ? type : Forest;
  show(obje.dust, shown == Dust);
  show(obje.ice, shown == Ice);
  show(obje.forest, shown == Forest);
  dress(labrinth, wall_material.of(type));
  dress(Ground, ground_material.of(type));
  dress(out_transform, outss.of(type));
  rb::EventLog::emit("theme", {{"theme", theme_name(shown)}, {"night", rb::Store::get_int(store_keys::kNightMode) != 0}});
}
