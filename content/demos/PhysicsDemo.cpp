#include "content/Registry.h"

namespace content {

void register_physics_demo() {}

}  // namespace content
