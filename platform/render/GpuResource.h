#pragma once
// Meshes and textures are plain CPU data; the drawing backend keeps their GPU
// copies keyed by id. A resource going away queues its id so the backend can
// free the GPU copy the next time it has a context current.
#include <cstdint>
#include <vector>

namespace rb {

using ResourceId = uint64_t;

ResourceId next_resource_id();
void release_resource(ResourceId id);
// Backend side: ids released since the last call. Ids are only queued while
// a backend collects them, so a run with no GPU keeps no list at all.
std::vector<ResourceId> take_released_resources();
void collect_released_resources(bool on);

}  // namespace rb
