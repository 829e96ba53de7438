/*
 * Gives the match's shared static references their single definition, so every includer uses the
 * same four.
 */
#include "common/MatchState.h"

#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace Complete {

rb::Ref<MatchState> MatchState::manager;
rb::Ref<rb::Transform> MatchState::bullet_parent;
rb::Ref<TankShooting> MatchState::p1;
rb::Ref<TankShooting> MatchState::p2;

}  // namespace Complete
