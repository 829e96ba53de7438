#pragma once
// The fade every scene change goes through: a black screen image over all
// else whose animator fades it in on "FadeOut" and, at the end, calls
// LevelChanger::OnFadeComplete. Returns the LevelChanger, on the fader.
#include "arena/LevelChanger.h"
#include "platform/core/GameObject.h"

namespace content::arena {

inline constexpr float kFadeSeconds = 0.5f;

// `canvas` is a screen canvas; the fader draws over its other children.
LevelChanger& make_fader(rb::Transform& canvas);

}  // namespace content::arena
