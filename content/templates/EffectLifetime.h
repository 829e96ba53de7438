#pragma once
// Removes an effect object a fixed time after it appears, for effects that
// nothing else cleans up (the mark a shell leaves where it hit a tank).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace content::templates {

class EffectLifetime : public rb::Component {
 public:
  float seconds = 1;

 protected:
  void on_created() override { rb::destroy(game_object(), seconds); }
};

}  // namespace content::templates
