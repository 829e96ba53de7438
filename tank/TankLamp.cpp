/*
 * Shows or hides the two glow decals to match the stored night setting and repaints them while
 * they show. Both hooks run the same apply(), so a changed setting takes effect on the next late
 * frame.
 */
#include "tank/TankLamp.h"

#include "common/GameNames.h"
#include "platform/core/EventLog.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "tank/TankShooting.h"

bool TankLamp::night() { return rb::Store::get_int(store_keys::kNightMode) != 0; }

void TankLamp::on_enabled() { apply(); }

// Late, so that whatever painted the tank this frame is already painted.
void TankLamp::on_late_frame() { apply(); }

void TankLamp::apply() {
  const bool on = night();
  bool changed = false;
  for (rb::MeshRenderer* r : {pool.get(), beam.get()})
    if (r && r->game_object().active_self() != on) {
      r->game_object().set_active(on);
      changed = true;
    }
  if (changed) {
    rb::EventFields fields = {{"on", on}};
    if (auto* gun = get_component<Complete::TankShooting>()) fields.push_back({"player", gun->m_PlayerNumber});
    rb::EventLog::emit("tank_lamp", fields);
  }
  if (!on) return;
  if (pool) {
    // Without paint_from the pool glows white.
    rb::Color c = paint_from ? paint_from->drawn_material().color : rb::Color::white();
    c.a = pool_strength;
    pool->material()->color = c;
  }
  if (beam) {
    rb::Color c = beam_color;
    c.a = beam_strength;
    beam->material()->color = c;
  }
}
