/*
 * Defines the single display reference that all users of the class share.
 */
#include "common/BonusDisplay.h"

rb::Ref<BonusDisplay> BonusDisplay::instance;
