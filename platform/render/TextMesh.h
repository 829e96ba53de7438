#pragma once
// Text drawn in the world (the ice block's countdown). The glyphs lie in the
// object's local xy plane, readable from the local -z side, i.e. by a camera
// looking along the object's forward; point the object the way the camera
// looks (or keep it turned to the camera) to read it.
#include <memory>
#include <string>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"

namespace rb {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  TextMesh();
  ~TextMesh() override;

  std::string text;                 // UTF-8; "\n" breaks lines
  Color color = Color::white();
  float character_size = 1;         // height of one line in local units
  int font_size = 64;               // pixel size of the glyph atlas used
  std::string font = "DejaVuSans-Bold";
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  bool lit = false;                 // unlit by default so numbers read at night
};

}  // namespace rb
