/*
 * Holds the single definition of the wave controller's shared static reference.
 */
#include "common/WaveState.h"

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

rb::Ref<WaveState> WaveState::rc;
