#pragma once
// Tints a model: the own material of every mesh renderer in the active part
// of the object's hierarchy gets the colour (so shared materials stay as
// they are).
#include "platform/core/Colour.h"

namespace rb {
class GameObject;
}

namespace Complete {

void paint_model(rb::GameObject& root, const rb::Color& color);

}  // namespace Complete
