#pragma once
// On the drunk shell: a tank it hits drives with reversed controls for a
// few seconds (the tank's movement times it). A frozen tank cannot be made
// drunk.
#include "platform/core/Component.h"

class drunk_mode : public rb::Component {
 public:
  void on_contact_began(const rb::Contact& contact) override;

 protected:
  void on_created() override;
};
