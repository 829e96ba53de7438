/*
 * Hands out resource ids counting up from 1 and, while collection is on, queues the released ones
 * until the backend takes the whole list in one swap.
 */
#include "platform/render/GpuResource.h"

namespace rb {

namespace {
std::vector<ResourceId>& released() {
  static auto* v = new std::vector<ResourceId>();  // resources may die during static teardown
  return *v;
}
ResourceId g_next = 1;
bool g_collecting = false;
}  // namespace

ResourceId next_resource_id() { return g_next++; }
void release_resource(ResourceId id) {
  if (g_collecting) released().push_back(id);
}
// Switching off also drops ids still waiting in the queue.
void collect_released_resources(bool on) {
  g_collecting = on;
  if (!on) released().clear();
}
std::vector<ResourceId> take_released_resources() {
  std::vector<ResourceId> out;
  out.swap(released());
  return out;
}

}  // namespace rb
