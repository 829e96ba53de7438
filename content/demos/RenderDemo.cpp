#include "content/Registry.h"

namespace content {

void register_render_demo() {}

}  // namespace content
