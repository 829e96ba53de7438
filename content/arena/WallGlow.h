#pragma once
// Lets the maze's walls glow faintly in their own colour as the sun goes
// down, as the border does all the time: at night, away from the torches,
// the inner walls would otherwise sink into the dark floor. By day they are
// lit as they always were. Writes "wall_glow" (`on`) when the glow comes on
// or goes out.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class scence_type;

namespace content::arena {

class WallGlow : public rb::Component {
 public:
  rb::Ref<scence_type> theme;  // whose wall materials glow
  float strength = 0.25f;      // share of the wall's colour it gives off with the sun down

 protected:
  void on_late_frame() override;

 private:
  float shown_ = 0;
};

}  // namespace content::arena
