#include "content/Registry.h"

namespace content {

void register_ui_demo() {}

}  // namespace content
