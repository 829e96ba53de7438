/*
 * Flies the missile by moving its transform each frame, first straight and then turning towards
 * the marker, until some condition sets Die and the same frame blows it up. A contact with a tank
 * explodes it at once; after any other contact the next frame does it. Both ways go through
 * explode_here, whose gone_ flag stops further frames and contacts.
 */
#include "tank/Improved_Tracer.h"

#include "common/MatchState.h"
#include "common/Tuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Contact.h"
#include "tank/ShootImprovedTracer.h"
#include "tank/TankHealth.h"

void Improved_Tracer::on_first_frame() {
  if (!Shooter) Shooter = rb::GameObject::find_with_tag("Shooter");
  bep = get_component<rb::AudioSource>();
  if (bep) bep->stop();
  if (Shooter)
    if (auto* launcher = Shooter->get_component<ShootImprovedTracer>()) {
      // Copied once, so a later marker on the same launcher does not redirect a missile already in
      // flight.
      TargetObject = launcher->TargetObject;
      SelectedObject = launcher->SelectedObject;
    }
}

void Improved_Tracer::on_frame() {
  if (gone_) return;
  const float dt = rb::Time::delta_time();
  Timer += dt;
  if (Timer > 1) {
    // A 5 Hz beep once homing is under way.
    const int k = static_cast<int>(Timer * 10);
    // k counts tenths of a second: at 1.25 s it is 12 and the beep sounds, at 1.35 s it is 13 and
    // the beep stops. first lets each even tenth start it only once.
    if (k % 2 == 1) {
      if (bep) bep->stop();
      first = false;
    } else if (!first) {
      first = true;
      if (bep) bep->play();
    }
  }
  if (Shooter) {
    if (TargetObject) Target = TargetObject->transform().position();
    if (Timer > TimeTillExpire) {
      rb::log::debug("The Tracer Has Been Termniated due to a Failure to Hit it's Target on Time");
      Die = true;
    }
    rb::Transform& t = transform();
    // Measured before this frame's step, so the detonation check below uses the place the missile
    // is leaving.
    CalculatedDistance = glm::length(Target - t.position());
    t.set_position(t.position() + t.forward() * (Speed / 100));
    if (Timer > TimeTillTrack && !stopTurning) {
      const rb::Vec3 to = Target - t.position();
      // A missile right on its marker has no direction to turn to, so it keeps its heading.
      if (glm::dot(to, to) > 1e-8f) {
        targetRotation = rb::look_rotation(to);
        // Turns by a share of the angle still left: with LookSpeed 3 and a 0.02 s frame, 6 percent
        // of it.
        t.set_rotation(rb::quat_slerp(t.rotation(), targetRotation, dt * LookSpeed));
      }
    }
    if (CalculatedDistance < DistanceTillStopLooking) {
      stopTurning = true;
      rb::log::debug("The Tracer Has Been Termniated Successfully Hitting the Specified Target: <",
                     SelectedObject ? SelectedObject->name() : std::string(), ">");
      Die = true;
    }
  } else {
    Die = true;
    rb::log::debug("Tracer Has Been Terminated Because It's Spawner Has Returned A Null");
  }
  if (!TargetObject) Die = true;
  if (Die) {
    rb::GameObject& boom = explode_here();
    // The sound sits on the blast, not on the missile, which is already marked for destruction.
    auto& source = boom.add_component<rb::AudioSource>();
    source.set_play_on_awake(false);
    source.set_spatial(true);
    audio = &source;
    source.play_one_shot(explention_clip);
    rb::destroy(boom, tuning::kMissileBlastSeconds);
    rb::destroy(TargetObject.get());
  }
}

rb::GameObject& Improved_Tracer::explode_here() {
  gone_ = true;
  rb::destroy(game_object());
  rb::GameObject& boom = Explosion.instantiate(transform().position(), rb::quat_identity());
  // The shots' container sits at the origin: the blast stays where it is.
  if (rb::Transform* shots = Complete::MatchState::bullet_parent.get()) boom.transform().set_parent(shots, true);
  return boom;
}

void Improved_Tracer::on_destroyed() {
  // Taken away with the round's shots: the marker on its target goes too.
  rb::destroy(TargetObject.get());
}

void Improved_Tracer::on_contact_began(const rb::Contact& contact) {
  if (gone_) return;
  if (Shooter) Die = true;
  rb::GameObject* other = contact.other;
  if (other && other->layer() == rb::Layers::kPlayers && other->get_component<Complete::TankHealth>()) {
    explode_here();
    rb::destroy(TargetObject.get());
  }
}
