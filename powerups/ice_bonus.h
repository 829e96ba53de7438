#pragma once
// On the ice shell: a tank it hits is locked in an ice block for a few
// seconds. A tank already frozen is not frozen again.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

class ice_mass;

class ice_bonus : public rb::Component {
 public:
  rb::Template IceMass;
  rb::Ref<ice_mass> instance;

  void on_contact_began(const rb::Contact& contact) override;

 protected:
  void on_created() override;
};
