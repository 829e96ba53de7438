#pragma once
// A list of points handed between components as one shared object: a
// holder that changes it changes it for every other holder (the match and
// the waves give several tanks the same patrol list).
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

using TransformList = std::vector<rb::Ref<rb::Transform>>;
using SharedTransformList = std::shared_ptr<TransformList>;

inline SharedTransformList make_transform_list() { return std::make_shared<TransformList>(); }
