#pragma once
// The arena's patrol points: the direct children of its object, in child
// order, their marker models hidden in play. The list is one shared object:
// the waves hand it to the computer tanks as it is.
#include "common/TransformList.h"
#include "platform/core/Component.h"

class WaypointList : public rb::Component {
 public:
  // The loaded arena's list (the last one created).
  static rb::Ref<WaypointList> wp_list;
  SharedTransformList waypoint_list = make_transform_list();

 protected:
  void on_created() override;
};
