#pragma once
// A ribbon through a list of points, turned to face the camera (a laser
// beam). Width and colour blend from the first point to the last.
#include <memory>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace rb {

class LineRenderer : public Component {
 public:
  LineRenderer();
  ~LineRenderer() override;

  // Points in world space, or in the object's local space when false.
  bool use_world_space = true;
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color = Color::white();
  Color end_color = Color::white();
  // Null: unlit and additive, which reads as a glowing beam.
  std::shared_ptr<Material> material;

  int position_count() const { return static_cast<int>(positions_.size()); }
  void set_position_count(int n);      // negative reads as 0
  void set_position(int index, Vec3 p); // out of range is ignored
  Vec3 get_position(int index) const;   // out of range reads as zero
  void set_positions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }

 private:
  std::vector<Vec3> positions_;
};

}  // namespace rb
