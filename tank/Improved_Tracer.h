#pragma once
// The homing missile: straight flight, then it turns towards its marker and
// detonates near it, on a collision, when its time runs out, or when the
// marker or the launcher is gone. Travel is per frame, as the launcher's
// tuning expects. It flies, and blows up, among the match's shots, so a
// round end clears it with them (and its marker with it).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace rb {
class AudioSource;
}

class Improved_Tracer : public rb::Component {
 public:
  float Speed = 0;
  int LookSpeed = 0;
  float TimeTillTrack = 0;
  float Timer = 0;
  float DistanceTillStopLooking = 0;
  float CalculatedDistance = 0;
  rb::Vec3 Target{0};
  rb::Ref<rb::GameObject> Shooter;
  rb::Ref<rb::GameObject> TargetObject;
  rb::Ref<rb::GameObject> SelectedObject;
  rb::Quat targetRotation = rb::quat_identity();
  rb::Template Explosion;
  bool stopTurning = false;
  int TimeTillExpire = 0;
  bool Die = false;
  rb::Ref<rb::AudioSource> audio;
  rb::AudioClipPtr explention_clip;
  rb::Ref<rb::AudioSource> bep;
  bool first = false;

  void on_contact_began(const rb::Contact& contact) override;

 protected:
  void on_first_frame() override;
  void on_frame() override;
  void on_destroyed() override;

 private:
  rb::GameObject& explode_here();
  bool gone_ = false;  // destroyed; a late callback must not explode it twice
};
