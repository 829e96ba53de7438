#pragma once
// Small helpers the match controller's files share for the scene's optional
// interface pieces: each one does nothing when the scene left it out.
#include <string>

#include "common/GameNames.h"
#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "tank/TankShooting.h"

namespace Complete::match_views {

template <class T>
void show(const rb::Ref<T>& r, bool on) {
  if (r) r->game_object().set_active(on);
}
inline void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
inline void set_text(const rb::Ref<rb::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
inline void tint(const rb::Ref<rb::Text>& t, const rb::Color& c) {
  if (t) t->color = c;
}
inline bool object_active(const rb::Ref<TankShooting>& s) {
  return s && s->game_object().active_in_hierarchy();
}
inline rb::Color with_alpha(rb::Color c, float a) {
  c.a = a;
  return c;
}
inline void set_orthographic(bool on) {
  if (rb::Camera* cam = rb::Camera::main()) {
    cam->orthographic = on;
    if (on) cam->orthographic_size = 20;
  }
}
inline bool sound_off() { return rb::Store::get_int(store_keys::kSoundsClose) != 0; }

// Countdowns lose a little to float rounding: 1.5 s less ninety frames of
// 1/60 s leaves about 1e-7 s, which would cost a whole frame at every stage
// of the end of a match. A residue this small counts as run out.
inline constexpr float kTimeResidue = 1e-4f;
inline bool running(float seconds) { return seconds > kTimeResidue; }

}  // namespace Complete::match_views
