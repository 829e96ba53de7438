/*
 * Looks up the effect's audio source on its own object at the first frame.
 */
#include "common/explention.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void explention::on_first_frame() { source = get_component<rb::AudioSource>(); }
