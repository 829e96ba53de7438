#pragma once
// Placement in the hierarchy: local position, rotation and scale under an
// ordered list of children.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Pool.h"
#include "platform/core/Ref.h"

namespace rb {

class GameObject;
struct DrawPose;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& game_object() const { return *owner_; }
  Life* life() const;  // the object's life: a Ref<Transform> dies with it

  Vec3 local_position() const { return local_pos_; }
  Quat local_rotation() const { return local_rot_; }
  Vec3 local_scale() const { return local_scale_; }
  Vec3 local_euler_angles() const { return to_euler(local_rot_); }
  void set_local_position(Vec3 p);
  void set_local_rotation(const Quat& q);
  void set_local_scale(Vec3 s);
  void set_local_euler_angles(Vec3 e) { set_local_rotation(euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 euler_angles() const { return to_euler(rotation()); }
  Vec3 lossy_scale() const;
  void set_position(Vec3 p);
  void set_rotation(const Quat& q);
  void set_euler_angles(Vec3 e) { set_rotation(euler(e)); }
  void set_position_and_rotation(Vec3 p, const Quat& q);

  Vec3 forward() const { return rotation() * kVecForward; }
  Vec3 right() const { return rotation() * kVecRight; }
  Vec3 up() const { return rotation() * kVecUp; }

  const Mat4& local_to_world() const;
  Mat4 world_to_local() const { return glm::inverse(local_to_world()); }
  Vec3 transform_point(Vec3 p) const { return Vec3(local_to_world() * Vec4(p, 1)); }
  Vec3 inverse_transform_point(Vec3 p) const { return Vec3(world_to_local() * Vec4(p, 1)); }
  Vec3 transform_direction(Vec3 d) const { return rotation() * d; }
  Vec3 inverse_transform_direction(Vec3 d) const { return glm::inverse(rotation()) * d; }

  void translate(Vec3 d, bool world_space = false);
  void rotate(Vec3 euler_degrees, bool world_space = false);
  void look_at(Vec3 target, Vec3 up = kVecUp);

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world placement when asked to, else the local values.
  void set_parent(Transform* parent, bool keep_world = true);
  size_t child_count() const { return children_.size(); }
  Transform& child(size_t i) const { return *children_[i]; }
  using ChildList = std::vector<Transform*, pool::Allocator<Transform*>>;
  const ChildList& children() const { return children_; }
  int sibling_index() const;
  void set_sibling_index(int i);
  // Direct child by name, or a path "a/b/c"; null when not found.
  Transform* find(std::string_view name) const;
  bool is_child_of(const Transform& other) const;

  // Drawing only. The world matrix and position the renderer uses: the real
  // ones, except under a physics body that moved in its last step, which is
  // drawn between its last two step placements (see DrawPose.h). Whatever
  // was placed since that step (a teleport, a respawn, a turn written each
  // frame) is drawn where it really is, so nothing smears across a jump.
  const Mat4& drawn_to_world() const;
  Vec3 drawn_position() const { return Vec3(drawn_to_world()[3]); }
  // Set by the physics world on a body's own transform; null for none.
  void set_draw_pose(const DrawPose* pose) { draw_pose_ = pose; }

  // Bumps whenever this transform's world placement may have changed.
  uint32_t world_version() const;
  // Bumps whenever any transform's world placement may have changed, so a
  // service can skip scanning when nothing moved.
  static uint64_t change_count();
  // Bumps whenever any transform changes parent, so a cache of what lies
  // above an object can tell when to look again.
  static uint64_t hierarchy_count();

 private:
  void invalidate();
  bool draw_correction(Mat4& out) const;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  ChildList children_;
  Vec3 local_pos_{0};
  Quat local_rot_ = quat_identity();
  Vec3 local_scale_{1};
  mutable Mat4 world_{1};
  mutable bool world_dirty_ = true;
  uint32_t version_ = 1;
  const DrawPose* draw_pose_ = nullptr;
  mutable std::unique_ptr<Mat4> drawn_;  // made the first time it differs from world_
  friend class GameObject;
  friend class Engine;
};

}  // namespace rb
