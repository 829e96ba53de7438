/*
 * Boils the state of a running match down to one 64-bit value. match_digest adds the clock and the
 * random state, then the physics world if there is one, then chosen fields of each component type,
 * and lastly the parts registered through add_digest_part. Changing which fields are added changes
 * the value, so digests compare only between builds that fold the same ones.
 */
#include "match/MatchDigest.h"

#include <algorithm>
#include <vector>

#include "platform/core/Digest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/World.h"
#include "powerups/bonus.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"
#include "tank/ball_bullet.h"

namespace Complete {

namespace {

// Built on first use, so a part can be added before anything else here has run.
std::vector<DigestPart>& parts() {
  static std::vector<DigestPart> all;
  return all;
}

template <class T, class F>
void fold_each(rb::Digest& d, F&& fold) {
  const auto all = rb::GameObject::find_objects_of_type<T>();
  // The count goes in first, so it also marks how many entries belong to this type.
  d.add(static_cast<uint64_t>(all.size()));
  for (T* c : all) {
    d.add(c->transform().position());
    fold(*c);
  }
}

}  // namespace

uint64_t match_digest() {
  rb::Digest d;
  d.add(rb::Time::time());
  d.add(rb::Time::time_scale());
  d.add(rb::Random::current_seed());
  d.add(rb::Random::draws());
  if (auto* world = rb::physics::World::existing()) world->fold(d);
  fold_each<TankHealth>(d, [&](TankHealth& h) {
    d.add(h.m_CurrentHealth);
    d.add(h.m_Dead);
    d.add(h.ice);
    d.add(h.drunk);
  });
  fold_each<TankShooting>(d, [&](TankShooting& s) {
    d.add(s.Magazine);
    d.add(static_cast<int>(s.bullet_type));
    d.add(s.m_CurrentLaunchForce);
    d.add(s.m_MaxChargeTime);
    d.add(s.m_Fired);
  });
  fold_each<TankMovement>(d, [&](TankMovement& m) {
    d.add(m.transform().rotation());
    d.add(m.drunk_mode);
    d.add(m.drunk_time);
    d.add(m.m_Speed);
    d.add(m.y_rotate);
    d.add(m.m_MovementInputValue);
  });
  fold_each<ball_bullet>(d, [&](ball_bullet& b) { d.add(b.transform().rotation()); });
  fold_each<bonus>(d, [&](bonus& b) {
    d.add(static_cast<int>(b.type));
    d.add(b.speed_bonus);
  });
  for (DigestPart part : parts()) part(d);
  return d.value();
}

void add_digest_part(DigestPart part) {
  auto& all = parts();
  // A function added twice is still folded once.
  if (std::find(all.begin(), all.end(), part) == all.end()) all.push_back(part);
}

}  // namespace Complete
