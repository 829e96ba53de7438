#include "content/Registry.h"

namespace content {

void register_match_scenes(const GameOptions&) {}

}  // namespace content
