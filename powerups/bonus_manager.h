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
  // The model placed inside a pickup of each kind; `speed` is a speed bonus's.
  struct prefabs {
    rb::Template Shrapnel, Big, Laser, Guided, Ice, Drunk, speed;
    // The model of a weapon kind's pickup; null for the plain gun.
    const rb::Template* of(Complete::WeaponKind kind) const;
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
