#include "platform/core/Ref.h"

namespace rb {

void release_life(Life* l) {
  if (--l->refs == 0 && !l->alive) delete l;
}

}  // namespace rb
