#pragma once
// The health pickup (heart_model): a red heart lying flat so it reads from
// the camera above, a trigger a tank drives into, and a sparkle that plays
// when it appears.
#include "platform/core/Template.h"

namespace content::templates {

// Made on first use, kept for the whole run.
const rb::Template& heart();

}  // namespace content::templates
