#pragma once
// What the navigation mesh is baked from: the static colliders of the
// active objects and the stand-in ground. Internal to the navigation folder.
#include "platform/nav/NavBackend.h"

namespace rb::nav {

void collect_geometry(const NavBakeSettings& s, BuildInput& out);

}  // namespace rb::nav
