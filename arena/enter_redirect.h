#pragma once
// The start-up scene's only job: go straight to the main menu.
#include "platform/core/Component.h"

class enter_redirect : public rb::Component {
 protected:
  void on_first_frame() override;
};
