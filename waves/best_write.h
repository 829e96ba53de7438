#pragma once
// Shows the stored single-player best scores in the menu, each in two
// places: the normal difficulty's and the hard one's.
#include "platform/core/Component.h"

namespace rb {
class Text;
}

class best_write : public rb::Component {
 public:
  rb::Ref<rb::Text> normal, hard, normal1, hard1;

 protected:
  void on_first_frame() override;
};
