#pragma once
// A button that opens the games web site in a new browser window. In the
// browser build it opens from the hosting page (target "_blank"); on desktop
// the system browser opens it.
#include <string>

#include "platform/core/Component.h"

class redirect_link : public rb::Component {
 public:
  void redirect();
};
