#include "content/Registry.h"

namespace content {

void register_templates() {}

}  // namespace content
