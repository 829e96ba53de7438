#include "match/MatchTrace.h"

#include <cmath>

#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/Time.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

namespace Complete {

namespace {

// Millimetres and thousandths of a degree are plenty, and keep lines short.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

rb::EventFields tank_fields(const TankManager& rec) {
  rb::GameObject& tank = *rec.m_Instance;
  const rb::Vec3 p = tank.transform().position();
  // Where the picture shows it: between its last two physics steps.
  const rb::Vec3 d = tank.transform().drawn_position();
  rb::EventFields t = {{"player", rec.m_PlayerNumber},
                       {"position", {rounded(p.x), rounded(p.y), rounded(p.z)}},
                       {"drawn", {rounded(d.x), rounded(d.y), rounded(d.z)}},
                       {"heading", rounded(tank.transform().euler_angles().y)},
                       {"active", tank.active_in_hierarchy()}};
  if (auto* health = tank.get_component<TankHealth>()) t.push_back({"health", rounded(health->m_CurrentHealth)});
  if (auto* shooting = tank.get_component<TankShooting>()) t.push_back({"magazine", shooting->Magazine});
  return t;
}

}  // namespace

void MatchTrace::snapshot() {
  rb::EventList tanks;
  if (GameManager* gm = GameManager::manager.get())
    for (const auto& rec : gm->m_Tanks)
      if (rec && rec->m_Instance) tanks.push_back(tank_fields(*rec));
  rb::EventLog::emit("snapshot", {{"tanks", tanks}});
}

void MatchTrace::on_first_frame() { next_ = rb::Time::time() + interval; }

void MatchTrace::on_frame() {
  if (interval <= 0) return;
  const double now = rb::Time::time();
  // Half a millisecond of slack: sixty frames of 1/60 s should make a second.
  if (now + 5e-4 < next_) return;
  snapshot();
  next_ += interval;
  if (next_ <= now) next_ = now + interval;  // a long frame skips, never bursts
}

}  // namespace Complete
