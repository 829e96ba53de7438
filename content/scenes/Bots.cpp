#include "content/Registry.h"

namespace content {

void install_bots(const GameOptions&) {}

}  // namespace content
