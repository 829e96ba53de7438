#include "content/arena/ArenaNav.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace content::arena {

void ArenaNav::on_first_frame() {
  // The new walls join the physics world lazily; the bake must see them
  // settled, with the sliding walls on their bodies and out of the mesh.
  rb::Physics::sync_transforms();
  if (rb::NavMesh::bake(settings)) generation_ = rb::NavMesh::generation();
  else rb::log::error("arena \"", game_object().name(), "\": the navigation mesh could not be baked");
}

void ArenaNav::on_destroyed() {
  // A newer arena may already have baked its own mesh; that one stays.
  if (generation_ != 0 && rb::NavMesh::generation() == generation_) rb::NavMesh::clear();
}

}  // namespace content::arena
