/*
 * Holds the shared reference that a controller points at itself when created.
 */
#include "controls/mobile_controller.h"

rb::Ref<mobile_controller> mobile_controller::mc;
