/*
 * Publishes itself as the current list, then gathers its children; one without a marker model is
 * still a patrol point.
 */
#include "ai/WaypointList.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

rb::Ref<WaypointList> WaypointList::wp_list;

void WaypointList::on_created() {
  wp_list = this;
  for (rb::Transform* child : transform().children()) {
    waypoint_list->emplace_back(child);
    if (auto* marker = child->game_object().get_component<rb::MeshRenderer>()) marker->set_enabled(false);
  }
}
