#pragma once
// The physics world behind Rigidbody and Collider: a Bullet dynamics world
// stepped once per fixed step, the bookkeeping that ties Bullet objects to
// components, and the transform sync. Internal to the physics folder.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/DrawPose.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contacts.h"
#include "platform/core/Digest.h"
#include "platform/physics/Rigidbody.h"

namespace rb {
class WheelCollider;
}

namespace rb::physics {

struct BodySlot;

// What a Bullet collision object's user pointer leads to.
struct Owner {
  BodySlot* body = nullptr;            // a body's own object
  struct ColliderSlot* collider = nullptr;  // a standalone static or trigger object
};

struct ColliderSlot {
  Collider* collider = nullptr;
  uint32_t id = 0;                     // never reused: pair keys stay unique
  std::unique_ptr<btCollisionShape> shape;
  Vec3 shape_scale{0};
  bool shape_dirty = true;
  BodySlot* body = nullptr;            // the body it moves with, or null
  bool in_compound = false;            // a solid part of `body`'s shape
  btTransform local = btTransform::getIdentity();  // placement in the body's frame
  std::unique_ptr<btCollisionObject> object;  // own object: static solid, or any trigger
  Owner owner;
  uint32_t seen_version = 0;
  int seen_layer = -1;
  bool seen_trigger = false;
  bool attach_dirty = true;
  size_t index = 0;                    // place in the world's list
};

struct BodySlot {
  Rigidbody* body = nullptr;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderSlot*> parts;    // solid colliders; child index in the compound
  std::vector<ColliderSlot*> triggers; // trigger colliders riding on the body
  Owner owner;
  uint32_t seen_version = 0;
  int seen_layer = -1;
  bool shape_dirty = true;
  bool settings_dirty = true;
  bool seen_kinematic = false;
  Vec3 pre_step_velocity{0};
  float thinnest = 0;                  // of its solid parts
  bool has_move = false;               // a position or rotation move this step
  btTransform move_from, move_to;
  bool in_world = false;
  size_t index = 0;
  btTransform step_from;               // where the body started the running step
  DrawPose pose;                       // its last two step placements, for drawing
};

class World final : public Service {
 public:
  static constexpr int kMaxSubsteps = 8;

  // Creates the world and adds it to the frame loop on first use.
  static World& get();
  static World* existing();

  void add_body(Rigidbody& b);
  void remove_body(Rigidbody& b);
  void add_collider(Collider& c);
  void remove_collider(Collider& c);
  void add_wheel(WheelCollider& w);
  void remove_wheel(WheelCollider& w);
  void shape_changed(Collider& c);
  void flags_changed(Collider& c);
  void body_changed(Rigidbody& b);      // mass, drag, kinematic, constraints...

  // Brings Bullet up to date with transforms and component state.
  void sync(bool full);
  void simulate(float dt) override;
  void reset() override;

  btDiscreteDynamicsWorld& bt() { return *world_; }
  btDbvtBroadphase& broadphase() { return *broadphase_; }
  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 g);
  void refilter_all();

  // Which collider a point of a Bullet object belongs to.
  static ColliderSlot* collider_of(const btCollisionObject* o, int child_index);
  static BodySlot* body_of(const btCollisionObject* o);
  // Whether two of our objects may make a pair at all (layers, bodies).
  static bool may_pair(const btCollisionObject* a, const btCollisionObject* b);

  // Counts changes that could alter what a ray finds: solid or trigger
  // objects entering or leaving Bullet's world, and any of them moving. A
  // sensor that saw the same count, from the same place, would find the same.
  uint64_t solid_changes() const { return solid_changes_; }

  // Folds every body in the world (placement, velocities), in the order
  // they were made, into `d`: the physics part of a match's fingerprint.
  void fold(Digest& d) const;

  ContactTracker& contacts() { return contacts_; }
  template <class F>
  void for_each_collider(F&& fn) {
    for (size_t i = 0; i < colliders_.size(); ++i) fn(*colliders_[i]->collider);
  }

  World();
  ~World() override;

 private:
  void clear_all();
  void make_bullet();
  static BodySlot* find_body(Collider& c);
  void unhook(BodySlot& b);
  void attach(ColliderSlot& s);
  void detach(ColliderSlot& s);
  void rebuild_body(BodySlot& b);
  void apply_settings(BodySlot& b);
  void place_body_from_transform(BodySlot& b, bool keep_interpolation);
  void place_collider(ColliderSlot& s);
  void rebuild_shape(ColliderSlot& s);
  void add_object(ColliderSlot& s);
  void remove_object(ColliderSlot& s);
  void add_rigid(BodySlot& b);
  void remove_rigid(BodySlot& b);
  void mark_subtree(GameObject& root);
  void apply_moves(float dt, int sub, int subs);
  int substeps(float dt) const;
  void write_back();
  void sense_wheels(float dt);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<WheelCollider*> wheels_;
  ContactTracker contacts_;
  Vec3 gravity_{0, -9.81f, 0};
  uint64_t seen_changes_ = ~0ull;
  uint64_t solid_changes_ = 0;
  bool dirty_ = true;
  uint32_t next_id_ = 1;
  int added_since_optimise_ = 0;
};

}  // namespace rb::physics
