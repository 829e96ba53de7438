#pragma once
// One tank's track marks: the newest MAX_MARKS sections in a ring, drawn as
// one dynamic mesh of quads that fade by vertex alpha. All arrays are made
// once; adding a section rewrites one slot and the mesh is uploaded at most
// once a frame.
#include <array>
#include <cstdint>
#include <memory>

#include "common/Tuning.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace rb

class Skidmarks : public rb::Component {
 public:
  static constexpr int MAX_MARKS = tuning::kTrackMarkSections;
  static constexpr float MARK_WIDTH = tuning::kTrackMarkWidth;
  static constexpr float GROUND_OFFSET = tuning::kTrackMarkLift;
  static constexpr float MIN_DISTANCE = tuning::kTrackMarkSpacing;
  static constexpr float MIN_SQR_DISTANCE = MIN_DISTANCE * MIN_DISTANCE;

  struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };

  struct MarkSection {
    rb::Vec3 Pos{0};
    rb::Vec3 Normal{0};
    rb::Vec4 Tangent{0};
    rb::Vec3 Posl{0};
    rb::Vec3 Posr{0};
    uint8_t Intensity = 0;
    int32_t LastIndex = 0;
  };

  static inline Skidmarks* mark = nullptr;  // the newest renderer

  std::shared_ptr<rb::Material> skidmarksMaterial;
  int32_t markIndex = 0;
  std::array<MarkSection, MAX_MARKS> skidmarks{};
  std::shared_ptr<rb::Mesh> marksMesh;
  rb::Ref<rb::MeshRenderer> mr;
  std::array<rb::Vec3, MAX_MARKS * 4> vertices{};
  std::array<rb::Vec3, MAX_MARKS * 4> normals{};
  std::array<rb::Vec4, MAX_MARKS * 4> tangents{};
  std::array<Color32, MAX_MARKS * 4> colors{};
  std::array<rb::Vec2, MAX_MARKS * 4> uvs{};
  std::array<int32_t, MAX_MARKS * 6> triangles{};
  bool meshUpdated = false;
  bool haveSetBounds = false;

  // Adds a section and returns the index to pass as lastIndex next time;
  // -1 for a negative intensity, lastIndex itself when too close to it.
  int32_t AddSkidMark(rb::Vec3 pos, rb::Vec3 normal, float intensity, int32_t lastIndex);
  void UpdateSkidmarksMesh();

  ~Skidmarks() override;

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_late_frame() override;
};
