#pragma once
// The power-up spawner, on the match controller's object. It owns the spawn
// interval, draws the kind of each new bonus, makes the pickup from its
// template under "Bonus Parent" and dresses it with the model of its kind.
// The arena's bonus_spawn ticks it once per frame.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "common/WeaponKinds.h"

namespace rb {
class AudioSource;
}
namespace Complete {
class MatchState;
}

class bonus_manager : public rb::Component {
 public:
  // The model placed inside a pickup of each kind, by kind (the plain
  // gun's stays empty); `speed` is a speed bonus's.
  struct prefabs {
    Complete::PerKind<rb::Template> models;
    rb::Template speed;
    // The models by the record's own names.
    const rb::Template& Shrapnel() const { return models[Complete::WeaponKind::Shrapnel]; }
    const rb::Template& Big() const { return models[Complete::WeaponKind::Big]; }
    const rb::Template& Laser() const { return models[Complete::WeaponKind::Laser]; }
    const rb::Template& Guided() const { return models[Complete::WeaponKind::Guided]; }
    const rb::Template& Ice() const { return models[Complete::WeaponKind::Ice]; }
    const rb::Template& Drunk() const { return models[Complete::WeaponKind::Drunk]; }
  };

  float random_time = 0;
  rb::Template bns_prefab;  // the pickup; its root carries a bonus
  float max_time = 0;       // set on the object
  rb::Ref<rb::AudioSource> audio;
  rb::AudioClipPtr spawn_effect;
  rb::Ref<rb::Transform> parent;
  prefabs prefab;
  rb::Ref<Complete::MatchState> manager;
  static rb::Ref<bonus_manager> mngr;
  bool drunk = false;

  // One tick of the spawn timer.
  void start();
  // Makes one pickup now.
  void random_bonus();

 protected:
  void on_created() override;
  void on_first_frame() override;

 private:
  Complete::WeaponKind draw_kind();
};
