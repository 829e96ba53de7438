#pragma once
// Finds the windowed backends (window, drawing, sound device) for a
// windowed run. They are a library of their own, so that the program and
// a headless run load no SDL, GL or OpenAL; in the browser they are linked
// in.
#include <string>

#include "platform/window/Display.h"

namespace rebound {

// Loaded once and kept for the life of the process. Null with a reason
// (the library is missing, or one it needs is not installed).
const rb::WindowedBackends* load_windowed_backends(std::string& error);

}  // namespace rebound
