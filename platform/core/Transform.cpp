/*
 * Stores placement as local values and derives world values through the parent chain. Setters end
 * in invalidate(), which marks the whole subtree stale, and local_to_world() rebuilds a matrix
 * only when it is next read. World setters convert into the parent's space and then go through the
 * local setters. Drawing takes a separate path that may shift the real matrix by a correction from
 * a physics pose, without changing the stored placement.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DrawPose.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rb {

Life* Transform::life() const { return owner_->life(); }

static uint64_t g_change_count = 0;
static uint64_t g_hierarchy_count = 0;

uint64_t Transform::change_count() { return g_change_count; }
uint64_t Transform::hierarchy_count() { return g_hierarchy_count; }

void Transform::invalidate() {
  // The walk does not stop at a transform that is already dirty, because each descendant's version
  // must still rise for whoever compares versions.
  ++g_change_count;
  world_dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->invalidate();
}

uint32_t Transform::world_version() const { return version_; }

void Transform::set_local_position(Vec3 p) {
  // A rejected value leaves placement and version untouched; a NaN let in here would spread into
  // the matrices of all descendants.
  if (!is_finite(p)) {
    log::warn("ignored a non-finite position for \"", owner_->name(), "\"");
    return;
  }
  local_pos_ = p;
  invalidate();
}

void Transform::set_local_rotation(const Quat& q) {
  if (!is_finite(q)) {
    log::warn("ignored a non-finite rotation for \"", owner_->name(), "\"");
    return;
  }
  local_rot_ = glm::normalize(q);
  invalidate();
}

void Transform::set_local_scale(Vec3 s) {
  if (!is_finite(s)) return;
  local_scale_ = s;
  invalidate();
}

const Mat4& Transform::local_to_world() const {
  if (world_dirty_) {
    Mat4 local = glm::translate(Mat4(1), local_pos_) * glm::mat4_cast(local_rot_) * glm::scale(Mat4(1), local_scale_);
    // The parent call refreshes stale ancestors first, so one read at a leaf brings the whole
    // chain above it up to date.
    world_ = parent_ ? parent_->local_to_world() * local : local;
    world_dirty_ = false;
  }
  return world_;
}

namespace {

// Closer than this, a placement is the one the last physics step wrote (a
// parent's matrices round it a little); anything farther was placed since.
constexpr float kSamePlace = 1e-4f;

bool same_place(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < kSamePlace * kSamePlace; }
// q and -q are the same rotation, hence the absolute value of the dot product.
bool same_turn(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-7f; }

}  // namespace

// The world-space change from where this body is to where it is drawn.
bool Transform::draw_correction(Mat4& out) const {
  const DrawPose& p = *draw_pose_;
  if (!p.valid) return false;
  const Vec3 pos = position();
  const Quat rot = rotation();
  // Position and rotation are judged separately: each blends only if it still sits where the last
  // step put it and that step really moved it. Going from x = 1 to x = 3 with a blend of 0.25
  // draws at 1.5.
  const bool blend_pos = same_place(pos, p.to_position) && !same_place(p.from_position, p.to_position);
  const bool blend_rot = same_turn(rot, p.to_rotation) && !same_turn(p.from_rotation, p.to_rotation);
  if (!blend_pos && !blend_rot) return false;
  const float k = Time::step_blend();
  const Vec3 at = blend_pos ? glm::mix(p.from_position, p.to_position, k) : pos;
  const Quat turn = blend_rot ? quat_slerp(p.from_rotation, p.to_rotation, k) * glm::inverse(rot) : quat_identity();
  // Read right to left: bring the body's position to the origin, apply the extra turn there, then
  // move to the drawn position. Turning about the world origin instead would swing the body
  // sideways.
  out = glm::translate(Mat4(1), at) * glm::mat4_cast(turn) * glm::translate(Mat4(1), -pos);
  return true;
}

const Mat4& Transform::drawn_to_world() const {
  // The nearest transform with a pose, starting at this one, decides alone; if it needs no
  // correction, poses further up are not consulted.
  for (const Transform* t = this; t; t = t->parent_) {
    if (!t->draw_pose_) continue;
    Mat4 correction;
    if (!t->draw_correction(correction)) return local_to_world();
    if (!drawn_) drawn_ = std::make_unique<Mat4>();
    *drawn_ = correction * local_to_world();
    // The reference points at storage that the next corrected call on this transform overwrites.
    return *drawn_;
  }
  return local_to_world();
}

Vec3 Transform::position() const { return parent_ ? Vec3(local_to_world()[3]) : local_pos_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * local_rot_ : local_rot_; }

// Component-wise product up the chain; the skew that rotated parents with uneven scale produce is
// not represented.
Vec3 Transform::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

void Transform::set_position(Vec3 p) {
  if (parent_) p = Vec3(parent_->world_to_local() * Vec4(p, 1));
  set_local_position(p);
}

void Transform::set_rotation(const Quat& q) {
  set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::set_position_and_rotation(Vec3 p, const Quat& q) {
  set_position(p);
  set_rotation(q);
}

void Transform::translate(Vec3 d, bool world_space) {
  set_position(position() + (world_space ? d : rotation() * d));
}

void Transform::rotate(Vec3 e, bool world_space) {
  const Quat r = euler(e);
  if (world_space) set_rotation(r * rotation());
  else set_local_rotation(local_rot_ * r);
}

void Transform::look_at(Vec3 target, Vec3 up) {
  const Vec3 d = target - position();
  // A target at practically the same point gives no direction, so the rotation stays as it is.
  if (glm::length(d) > 1e-6f) set_rotation(look_rotation(d, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::is_child_of(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::set_parent(Transform* p, bool keep_world) {
  if (p == parent_) return;
  // is_child_of counts the transform itself, so this also refuses p == this. A cycle would make
  // the parent walks endless.
  if (p && p->is_child_of(*this)) {
    log::warn("cannot put \"", owner_->name(), "\" under its own descendant");
    return;
  }
  // World values and scene must be read before parent_ changes, since afterwards they would be
  // worked out through the new parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossy_scale();
  Scene* old_scene = owner_->scene();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  parent_ = p;
  ++g_hierarchy_count;
  if (p) p->children_.push_back(this);
  else owner_->scene_ = old_scene;
  if (keep_world) {
    if (p) {
      local_pos_ = Vec3(p->world_to_local() * Vec4(wp, 1));
      local_rot_ = glm::normalize(glm::inverse(p->rotation()) * wr);
      const Vec3 ps = p->lossy_scale();
      // A world scale of 2 under a parent scale of 0.5 becomes a local 4. Where the parent's scale
      // is 0 no local value can restore it, so the world value is stored instead of dividing by
      // zero.
      local_scale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      local_pos_ = wp;
      local_rot_ = wr;
      local_scale_ = ws;
    }
  }
  invalidate();
  // A root has nobody above to switch it off, so it is updated as if under an active parent.
  owner_->update_active(p ? p->game_object().active_in_hierarchy() : true);
}

int Transform::sibling_index() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::set_sibling_index(int i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the removal, so the upper bound means last place: with three children, index 5
  // becomes 2, the end of the remaining two.
  i = std::clamp(i, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + i, this);
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  // "a/b" first looks for a child "a", then for "b" below it. The first child with a matching name
  // is taken without trying later namesakes, and an empty path returns this transform.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

}  // namespace rb
