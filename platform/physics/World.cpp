/*
 * Keeps a Bullet world in line with the engine's bodies, colliders and transforms, and advances it
 * one step at a time. Component changes mostly just set dirty marks on slots; sync later turns
 * those marks, and changed transforms, into Bullet shapes, objects and placements, colliders
 * before bodies. A solid collider under a body becomes a part of that body's shape, while triggers
 * and body-less colliders get an object of their own. simulate runs sync, spreads forces and moves
 * over sub-steps, writes the placements back, then senses wheels and delivers contacts. Slots own
 * the Bullet objects and are pointed to by their components, so both links must be cut before a
 * slot is freed.
 */
#include "platform/physics/World.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Convert.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Moves.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/WheelCollider.h"

namespace rb::physics {

namespace {

World* g_world = nullptr;

// Bounciness and friction combine by their average, per collider (Bullet
// would multiply them, per body).
bool combine_materials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                       const btCollisionObjectWrapper* w1, int, int i1) {
  // The child index picks the part of a compound body that was touched, so two colliders on one
  // body can differ in material.
  ColliderSlot* a = World::collider_of(w0->getCollisionObject(), i0);
  ColliderSlot* b = World::collider_of(w1->getCollisionObject(), i1);
  if (a && b) {
    // Bounciness 0 against 1 gives 0.5 here, where a product would give 0.
    cp.m_combinedRestitution = 0.5f * (a->collider->bounciness() + b->collider->bounciness());
    cp.m_combinedFriction = 0.5f * (a->collider->friction() + b->collider->friction());
  }
  return true;
}

// Bullet's swept contacts for fast bodies (shells) take the product of the
// two bodies' restitutions; ours combine per collider by the average.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // The base class has already filled the manifolds with its own products, so the values are
  // overwritten afterwards. No child index is passed on here: a body with several parts answers
  // with the material of its first part.
  void createPredictiveContacts(btScalar dt) override {
    btDiscreteDynamicsWorld::createPredictiveContacts(dt);
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
      btPersistentManifold* m = m_predictiveManifolds[i];
      ColliderSlot* a = World::collider_of(m->getBody0(), -1);
      ColliderSlot* b = World::collider_of(m->getBody1(), -1);
      if (!a || !b) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        btManifoldPoint& cp = m->getContactPoint(j);
        cp.m_combinedRestitution = 0.5f * (a->collider->bounciness() + b->collider->bounciness());
        cp.m_combinedFriction = 0.5f * (a->collider->friction() + b->collider->friction());
      }
    }
  }
};

// Bullet asks this when two boxes begin to overlap, not on each step. A pair already accepted
// therefore stays until one of its objects leaves the world, which is why layer and kinematic
// changes take objects out and put them back.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return World::may_pair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

// Speed falls by drag x step each step, as game values expect; Bullet's
// damping is a fraction lost per second, compounded.
float to_damping(float drag) {
  // Bullet keeps pow(1 - damping, dt) of the speed, so this solves for the damping that leaves 1 -
  // drag x step after a whole step. Were the step 0.02, drag 2 would give per_step 0.04 and
  // damping of about 0.87, and 0.87 over 0.02 s leaves 0.96 of the speed. Sub-steps multiply up to
  // the same 0.96. The clamp keeps the base of the power above zero.
  const float per_step = std::clamp(drag * Time::kFixedStep, 0.0f, 0.999f);
  return 1.0f - std::pow(1.0f - per_step, 1.0f / Time::kFixedStep);
}

// Equal within a tolerance, so rounding in a recomputed transform does not count as a move. The
// origins may differ by less than 1e-6 units. A quaternion and its negative are the same rotation,
// hence the absolute value of the dot product.
bool same_transform(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace

World::World() { make_bullet(); }

// The world holds raw pointers to the other four objects, so it is destroyed first and created
// last. Bodies and colliders must already be out of the old world when this runs again; reset
// calls clear_all for that.
void World::make_bullet() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Static colliders are re-boxed when they move; the rest are active.
  world_->setForceUpdateAllAabbs(false);
  // Kinematic triggers meeting static colliders are wanted pairs.
  dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() |
                                  btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
  // The pair cache keeps a bare pointer to the filter, so filter_ has to live as long as the
  // broadphase uses it.
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(to_bt(gravity_));
  // Resting contacts must not bounce: only impacts faster than this do.
  world_->getSolverInfo().m_restitutionVelocityThreshold = 0.2f;
  // This hook is global to Bullet, and it is called for contacts where an object carries
  // CF_CUSTOM_MATERIAL_CALLBACK. attach and apply_settings set that flag on what they build.
  gContactAddedCallback = combine_materials;
}

// Clearing first leaves no component with a pointer to a slot that dies with this world.
World::~World() {
  clear_all();
  if (g_world == this) g_world = nullptr;
}

World& World::get() {
  if (!g_world) {
    // Lives for the program, like every service.
    g_world = new World();
    Engine::add_service(g_world, -100);
  }
  return *g_world;
}

// Unlike get, this creates nothing and returns null until a world has been made.
World* World::existing() { return g_world; }

void World::reset() {
  clear_all();
  // Set before make_bullet, which hands gravity_ to the new Bullet world.
  gravity_ = Vec3(0, -9.81f, 0);
  reset_layer_matrix();
  // A fresh Bullet world: nothing of the last run (tree shapes, pair
  // order, pools) can make the next one differ from a new program's.
  make_bullet();
  added_since_optimise_ = 0;
}

// Everything leaves Bullet and every slot_ and draw pose pointer is nulled before the vectors free
// the slots. Velocities are not copied back to the components as remove_body does.
void World::clear_all() {
  for (auto& s : colliders_) {
    remove_object(*s);
    s->collider->slot_ = nullptr;
  }
  for (auto& b : bodies_) {
    remove_rigid(*b);
    b->body->slot_ = nullptr;
    b->body->transform().set_draw_pose(nullptr);
  }
  colliders_.clear();
  bodies_.clear();
  wheels_.clear();
  contacts_.clear();
  dirty_ = true;
  ++solid_changes_;
}

// ---- membership ------------------------------------------------------------

void World::add_body(Rigidbody& b) {
  // A second call for a body that has a slot does nothing. No Bullet body is made here: rigid
  // stays null until the next sync, which reads the component's settings at that time.
  if (b.slot_) return;
  auto slot = std::make_unique<BodySlot>();
  slot->body = &b;
  slot->owner.body = slot.get();
  slot->index = bodies_.size();
  b.slot_ = slot.get();
  b.transform().set_draw_pose(&slot->pose);
  bodies_.push_back(std::move(slot));
  // Colliders at or below this object may so far be static or belong to a body higher up; the mark
  // makes each look for its nearest body again.
  mark_subtree(b.game_object());
  dirty_ = true;
}

void World::remove_body(Rigidbody& b) {
  BodySlot* slot = b.slot_;
  if (!slot) return;
  // Saved in the component so that a body which enters the world again carries on at this speed;
  // rebuild_body hands the values over.
  if (slot->rigid) {
    b.velocity_ = to_glm(slot->rigid->getLinearVelocity());
    b.angular_velocity_ = to_glm(slot->rigid->getAngularVelocity());
  }
  // The parts outlive this slot, so their pointer to it is cut here. On the next sync each joins a
  // body further up or becomes a static object.
  for (ColliderSlot* p : slot->parts) {
    p->body = nullptr;
    p->in_compound = false;
    p->attach_dirty = true;
  }
  // A riding trigger is out of the world from here until sync attaches it again. With body nulled,
  // detach will not reach into the freed slot.
  for (ColliderSlot* t : slot->triggers) {
    remove_object(*t);
    t->body = nullptr;
    t->attach_dirty = true;
  }
  remove_rigid(*slot);
  b.slot_ = nullptr;
  b.transform().set_draw_pose(nullptr);
  // The last slot fills the gap, so removal takes constant time but changes the order. Removing
  // index 1 of 5 moves slot 4 to index 1 and corrects its index. pop_back then frees the removed
  // slot with its Bullet body, which is why remove_rigid comes earlier.
  const size_t i = slot->index;
  std::swap(bodies_[i], bodies_.back());
  bodies_[i]->index = i;
  bodies_.pop_back();
  dirty_ = true;
}

void World::add_collider(Collider& c) {
  if (c.slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->id = next_id_++;
  slot->owner.collider = slot.get();
  slot->index = colliders_.size();
  c.slot_ = slot.get();
  colliders_.push_back(std::move(slot));
  dirty_ = true;
}

void World::remove_collider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  // Must come before the slot is freed: a body's compound or a collision object may still point to
  // the shape this slot owns.
  detach(*s);
  contacts_.forget(s->id);
  c.slot_ = nullptr;
  const size_t i = s->index;
  std::swap(colliders_[i], colliders_.back());
  colliders_[i]->index = i;
  colliders_.pop_back();
  dirty_ = true;
}

void World::add_wheel(WheelCollider& w) {
  // A wheel added twice would be sensed twice in a step.
  if (std::find(wheels_.begin(), wheels_.end(), &w) == wheels_.end()) wheels_.push_back(&w);
}

void World::remove_wheel(WheelCollider& w) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &w), wheels_.end());
}

// A collider without a slot needs no mark, because a new slot gets its shape built when it is
// attached.
void World::shape_changed(Collider& c) {
  if (!c.slot_) return;
  c.slot_->shape_dirty = true;
  c.slot_->attach_dirty = true;
  dirty_ = true;
}

// Solid and trigger colliders take different forms in Bullet, so a change means a full re-attach,
// not a changed flag on the existing object.
void World::flags_changed(Collider& c) {
  if (!c.slot_) return;
  c.slot_->attach_dirty = true;
  dirty_ = true;
}

void World::body_changed(Rigidbody& b) {
  if (!b.slot_) return;
  b.slot_->settings_dirty = true;
  dirty_ = true;
}

// Colliders without a slot are skipped; they look for their body on entry. Marking one that
// belongs to a nested body does no harm, since find_body gives the same answer again.
void World::mark_subtree(GameObject& root) {
  root.visit(true, [](const GameObject& o) {
    for (Collider* c : o.get_components<Collider>())
      if (c->slot_) c->slot_->attach_dirty = true;
    return true;
  });
}

void World::set_gravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(to_bt(g));
  // Bodies are flagged to ignore the world's gravity, so the new value reaches them through
  // apply_settings.
  for (auto& b : bodies_) b->settings_dirty = true;
  dirty_ = true;
}

// Pairs are filtered when they form, so a changed layer matrix takes effect by sending every
// collider and body out of Bullet and back in.
void World::refilter_all() {
  for (auto& c : colliders_) c->attach_dirty = true;
  for (auto& b : bodies_) b->shape_dirty = true;
  dirty_ = true;
}

// ---- lookup ------------------------------------------------------------------

ColliderSlot* World::collider_of(const btCollisionObject* o, int child_index) {
  // An owner names either a collider with its own object or a body. For a body the child index is
  // an index into parts, as rebuild_body adds children in that order: child 2 is parts[2]. A
  // negative index means the shape has no children and gives parts[0]; a body without parts gives
  // null.
  auto* owner = static_cast<const Owner*>(o ? o->getUserPointer() : nullptr);
  if (!owner) return nullptr;
  if (owner->collider) return owner->collider;
  const auto& parts = owner->body->parts;
  const size_t i = child_index < 0 ? 0 : static_cast<size_t>(child_index);
  return i < parts.size() ? parts[i] : nullptr;
}

BodySlot* World::body_of(const btCollisionObject* o) {
  auto* owner = static_cast<const Owner*>(o ? o->getUserPointer() : nullptr);
  if (!owner) return nullptr;
  // For a trigger riding on a body this is that body; for a static collider it is null.
  return owner->body ? owner->body : owner->collider->body;
}

bool World::may_pair(const btCollisionObject* a, const btCollisionObject* b) {
  auto* oa = static_cast<const Owner*>(a->getUserPointer());
  auto* ob = static_cast<const Owner*>(b->getUserPointer());
  if (!oa || !ob) return true;  // query objects
  BodySlot* ba = body_of(a);
  BodySlot* bb = body_of(b);
  if (ba && ba == bb) return false;  // a body never touches its own colliders
  // A body is judged by the layer of its own object, even when its parts sit on objects with other
  // layers. A collider with its own object uses its own layer.
  const int la = ba && !oa->collider ? ba->body->game_object().layer() : oa->collider->collider->game_object().layer();
  const int lb = bb && !ob->collider ? bb->body->game_object().layer() : ob->collider->collider->game_object().layer();
  if (!layers_collide(la, lb)) return false;
  const bool trigger = (oa->collider && oa->collider->collider->is_trigger()) ||
                       (ob->collider && ob->collider->collider->is_trigger());
  // A trigger needs a body on at least one side, kinematic or not. Two body-less triggers, or a
  // body-less trigger and a static wall, make no pair.
  if (trigger) return ba || bb;
  // Solids need at least one body that can be pushed: kinematic against static, or kinematic
  // against kinematic, is refused.
  const bool dyn_a = ba && !ba->body->is_kinematic();
  const bool dyn_b = bb && !bb->body->is_kinematic();
  return dyn_a || dyn_b;
}

// ---- Bullet objects ------------------------------------------------------------

void World::add_object(ColliderSlot& s) {
  // The broadphase handle exists just while the object is in the world, so it serves as the
  // membership test and a repeated call does nothing.
  if (!s.object || s.object->getBroadphaseHandle()) return;
  // Bullet's own groups and masks are left wide open; with a filter callback set, PairFilter
  // decides on pairs.
  world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  ++added_since_optimise_;
  ++solid_changes_;
}

void World::remove_object(ColliderSlot& s) {
  if (s.object && s.object->getBroadphaseHandle()) {
    world_->removeCollisionObject(s.object.get());
    ++solid_changes_;
  }
}

void World::add_rigid(BodySlot& b) {
  if (!b.rigid || b.in_world) return;
  world_->addRigidBody(b.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.in_world = true;
  ++solid_changes_;
}

void World::remove_rigid(BodySlot& b) {
  if (!b.rigid || !b.in_world) return;
  world_->removeRigidBody(b.rigid.get());
  b.in_world = false;
  ++solid_changes_;
}

void World::rebuild_shape(ColliderSlot& s) {
  // A mirrored scale such as -2 gives the same shape as 2. The stored scale lets a mere move or
  // turn return on the next line without a rebuild.
  const Vec3 scale = glm::abs(s.collider->transform().lossy_scale());
  if (!s.shape_dirty && s.shape && s.shape_scale == scale) return;
  // The body's shape points to the old part shape, so it is unhooked before the assignment below
  // frees that shape.
  if (s.in_compound && s.body) unhook(*s.body);
  s.shape = make_shape(*s.collider, scale);
  s.shape_scale = scale;
  s.shape_dirty = false;
  if (s.object) {
    // Leaving and re-entering drops the pairs and contacts found with the old shape and gives the
    // object a new box.
    const bool was_in = s.object->getBroadphaseHandle() != nullptr;
    remove_object(s);
    s.object->setCollisionShape(s.shape.get());
    if (was_in) add_object(s);
  }
}

// Undoes attach for either form. The slot and its shape stay, so attach can follow at once; until
// then the collider is not in Bullet.
void World::detach(ColliderSlot& s) {
  if (s.in_compound && s.body) {
    auto& parts = s.body->parts;
    parts.erase(std::remove(parts.begin(), parts.end(), &s), parts.end());
    unhook(*s.body);
  }
  if (s.object) {
    remove_object(s);
    if (s.body) {
      auto& t = s.body->triggers;
      t.erase(std::remove(t.begin(), t.end(), &s), t.end());
    }
    s.object.reset();
  }
  s.in_compound = false;
  s.body = nullptr;
}

void World::attach(ColliderSlot& s) {
  Collider& c = *s.collider;
  s.body = find_body(c);
  // What the attachment was based on; sync compares these with the collider to see when it has
  // gone stale.
  s.seen_layer = c.game_object().layer();
  s.seen_trigger = c.is_trigger();
  rebuild_shape(s);
  // A part has no object of its own. Its local placement is not set here: sync calls
  // place_collider straight after, before the body is rebuilt from it.
  if (s.body && !c.is_trigger()) {
    s.in_compound = true;
    s.body->parts.push_back(&s);
    s.body->shape_dirty = true;
    return;
  }
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s.owner);
  int flags = s.object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger riding on a body moves every step; Bullet treats it as
  // kinematic so that pairs with static colliders are found.
  flags |= s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  s.object->setCollisionFlags(flags);
  // A static solid never moves by itself: asleep, Bullet leaves its box
  // alone each step. Triggers stay awake so they meet static colliders.
  s.object->forceActivationState(s.body || c.is_trigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (s.body) s.body->triggers.push_back(&s);
  // Placed first, so the object enters the broadphase with its box in the right spot.
  place_collider(s);
  add_object(s);
}

void World::place_collider(ColliderSlot& s) {
  Collider& c = *s.collider;
  Transform& t = c.transform();
  s.seen_version = t.world_version();
  rebuild_shape(s);
  // The centre offset goes through the full transform, scale included. The Bullet transform itself
  // carries no scale, since the shape was built with it.
  const Vec3 centre = t.transform_point(c.centre());
  const btTransform world = to_bt(centre, t.rotation());
  if (s.in_compound) {
    Transform& bt = s.body->body->transform();
    const btTransform body_world = to_bt(bt.position(), bt.rotation());
    // The part's placement as seen from the body: body at (0, 1, 0) and part at (2, 1, 0), both
    // unrotated, give (2, 0, 0). When the whole object moves, this stays the same and the body
    // need not be rebuilt.
    const btTransform local = body_world.inverse() * world;
    if (!same_transform(local, s.local)) {
      s.local = local;
      s.body->shape_dirty = true;
    }
    return;
  }
  if (!s.object) return;
  // Returning here also leaves solid_changes_ alone, so a transform that was written without
  // really moving does not count as a change.
  if (same_transform(world, s.object->getWorldTransform())) return;
  s.object->setWorldTransform(world);
  s.object->setInterpolationWorldTransform(world);
  // Bullet does not refresh the boxes of sleeping static objects during a step, so without this a
  // moved wall would still be found at its old place.
  if (s.object->getBroadphaseHandle()) world_->updateSingleAabb(s.object.get());
  ++solid_changes_;
}

void World::rebuild_body(BodySlot& b) {
  b.shape_dirty = false;
  const bool was_in = b.in_world;
  remove_rigid(b);
  // A body without parts still needs a shape, so it gets the empty one.
  btCollisionShape* shape = &b.empty;
  b.compound.reset();
  // A single part at the body's origin is used directly, without a compound around it. The part is
  // not asked for its child index then; collider_of maps a negative one to it.
  if (b.parts.size() == 1 && same_transform(b.parts[0]->local, btTransform::getIdentity())) {
    shape = b.parts[0]->shape.get();
  } else if (!b.parts.empty()) {
    // With more than four parts the compound keeps a tree over its children, which pays off once
    // there are several to test.
    b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 4);
    // Children must be added in the order of parts, because collider_of turns a child index
    // straight into an index of parts.
    for (ColliderSlot* p : b.parts) b.compound->addChildShape(p->local, p->shape.get());
    shape = b.compound.get();
  }
  // On the first build the velocities kept by the component are handed over and the body is put at
  // its object's transform. Later builds keep the Bullet body, and with it its motion.
  if (!b.rigid) {
    btRigidBody::btRigidBodyConstructionInfo info(b.body->mass_, nullptr, shape);
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b.owner);
    b.rigid->setLinearVelocity(to_bt(b.body->velocity_));
    b.rigid->setAngularVelocity(to_bt(b.body->angular_velocity_));
    place_body_from_transform(b, false);
  } else {
    b.rigid->setCollisionShape(shape);
  }
  // Inertia and the thinnest extent depend on the parts, so the settings are applied again after
  // each rebuild.
  b.settings_dirty = true;
  apply_settings(b);
  if (was_in || !b.in_world) add_rigid(b);
}

void World::apply_settings(BodySlot& b) {
  b.settings_dirty = false;
  Rigidbody& r = *b.body;
  btRigidBody& body = *b.rigid;
  // Bullet sorts a body as kinematic or dynamic when it is added, and may_pair depends on it too.
  // A switch while in the world therefore takes the body out first and adds it again once flags
  // and mass are set.
  const bool re_add = b.in_world && b.seen_kinematic != r.kinematic_;
  if (re_add) remove_rigid(b);
  int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Gravity is per body (use_gravity), never the world's.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  btCollisionShape* shape = body.getCollisionShape();
  if (r.kinematic_) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    // The empty shape cannot compute an inertia, so it stays zero, which Bullet takes as a body
    // that torque does not turn.
    if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(r.mass_, inertia);
    body.setMassProps(r.mass_, inertia);
  }
  body.updateInertiaTensor();
  body.setDamping(to_damping(r.drag_), to_damping(r.angular_drag_));
  body.setGravity(r.use_gravity_ ? to_bt(gravity_) : btVector3(0, 0, 0));
  // A factor of 0 locks an axis. Flags 84 = 4 + 16 + 64 give linear (1, 0, 1) and angular (0, 1,
  // 0): the body slides on the ground plane and turns about the vertical.
  const uint32_t c = r.constraints_;
  body.setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                 c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                 c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                  c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                  c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
  // A sleeping body would ignore forces and new velocities, so bodies are kept awake.
  body.setActivationState(DISABLE_DEACTIVATION);
  // What a fast body must not skip in one sub-step (see simulate).
  b.thinnest = 0;
  // The smallest extent over the parts, so parts of 2 and 0.3 give 0.3. Zero means there are no
  // parts, and substeps skips such a body.
  for (ColliderSlot* p : b.parts) {
    const float e = smallest_extent(*p->shape);
    b.thinnest = b.thinnest > 0 ? std::min(b.thinnest, e) : e;
  }
  b.seen_kinematic = r.kinematic_;
  if (re_add) add_rigid(b);
}

void World::place_body_from_transform(BodySlot& b, bool keep_interpolation) {
  Transform& t = b.body->transform();
  b.seen_version = t.world_version();
  const btTransform world = to_bt(t.position(), t.rotation());
  b.rigid->setWorldTransform(world);
  // A placement is a teleport, not a motion: kinematic bodies would read it
  // as a huge velocity otherwise.
  if (!keep_interpolation) b.rigid->setInterpolationWorldTransform(world);
  // A body outside the world has no box to update; it gets one when it is added.
  if (b.in_world) world_->updateSingleAabb(b.rigid.get());
  ++solid_changes_;
}

// ---- sync and step ---------------------------------------------------------------

void World::sync(bool full) {
  // Layer changes set no mark and do not move the transform count, so they are compared in the
  // full pass that simulate asks for, not before a query.
  if (!full && !dirty_ && Transform::change_count() == seen_changes_) return;
  // Colliders first: attachments decide which body shapes need rebuilding.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderSlot& s = *colliders_[i];
    Collider& c = *s.collider;
    const bool moved = c.transform().world_version() != s.seen_version;
    bool reattach = s.attach_dirty || s.seen_trigger != c.is_trigger() ||
                    (full && s.seen_layer != c.game_object().layer());
    // A collider under a body's object may have been re-parented.
    if (!reattach && moved && (!s.body || &s.body->body->game_object() != &c.game_object()))
      reattach = find_body(c) != s.body;
    if (reattach) {
      s.attach_dirty = false;
      detach(s);
      attach(s);
      // attach leaves a part unplaced; its offset must be known before the body loop below builds
      // the compound.
      if (s.in_compound) place_collider(s);
    } else if (moved || s.shape_dirty) {
      place_collider(s);
    }
  }
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& b = *bodies_[i];
    // A new or unhooked body is out of the world until this puts it back. rebuild_body applies the
    // settings itself, so the next test is for bodies whose shape is unchanged.
    if (!b.rigid || b.shape_dirty) rebuild_body(b);
    if (b.settings_dirty) apply_settings(b);
    if (full && b.seen_layer != b.body->game_object().layer()) {
      b.seen_layer = b.body->game_object().layer();
      // Out and in again makes Bullet form the pairs anew under the new layer.
      remove_rigid(b);
      add_rigid(b);
    }
    // write_back records the version it produced, so a difference here means something else moved
    // the object since.
    if (b.body->transform().world_version() != b.seen_version) place_body_from_transform(b, false);
  }
  // An arena just built: the broadphase trees grew one insert at a time,
  // and a rebalance makes every later query and step cheaper.
  if (added_since_optimise_ > 32) {
    broadphase_->optimize();
    added_since_optimise_ = 0;
  }
  seen_changes_ = Transform::change_count();
  dirty_ = false;
}

void World::apply_moves(float dt, int sub, int subs) {
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    Rigidbody& r = *b.body;
    btRigidBody& body = *b.rigid;
    // The first sub-step turns the requests into a start and an end placement and clears them, so
    // a request lasts for one step. Later sub-steps work from move_from and move_to.
    if (sub == 0) {
      r.move_velocity_ = Vec3(0);
      b.has_move = r.has_move_position_ || r.has_move_rotation_;
      if (!b.has_move) continue;
      b.move_from = body.getWorldTransform();
      btTransform t = b.move_from;
      if (r.has_move_rotation_) t.setRotation(to_bt(r.move_rotation_));
      const Vec3 from = to_glm(t.getOrigin());
      Vec3 to = r.has_move_position_ ? r.move_position_ : from;
      // t already holds the new rotation, so the sweep is made with the body as it will stand on
      // arrival.
      if (r.has_move_position_ && !r.kinematic_) to = swept_move(*world_, b, t, from, to);
      t.setOrigin(to_bt(to));
      b.move_to = t;
      // Speed actually achieved: 0.1 units in a step of 0.02 s is 5 units per second, less if the
      // sweep was stopped short. Bullet derives a kinematic body's velocity from its travel, so
      // this share stays zero there.
      r.move_velocity_ = r.kinematic_ ? Vec3(0) : (to - from) / dt;
      r.has_move_position_ = r.has_move_rotation_ = false;
    }
    if (!b.has_move) continue;
    if (!r.kinematic_) {
      // A driven body is placed, not pushed: it arrives in the first sub-step.
      if (sub != 0) continue;
      body.setWorldTransform(b.move_to);
      // Setting both transforms keeps Bullet from seeing the jump as motion. The kinematic branch
      // leaves the interpolation transform alone so that its travel is measured.
      body.setInterpolationWorldTransform(b.move_to);
    } else {
      // A kinematic body travels its move across the sub-steps, so what it
      // pushes gets its real speed.
      const float f = static_cast<float>(sub + 1) / static_cast<float>(subs);
      btTransform t;
      t.setOrigin(b.move_from.getOrigin().lerp(b.move_to.getOrigin(), f));
      t.setRotation(b.move_from.getRotation().slerp(b.move_to.getRotation(), f));
      body.setWorldTransform(t);
    }
    world_->updateSingleAabb(&body);
  }
}

int World::substeps(float dt) const {
  // Discrete collision catches a body that moves less than half its
  // thinnest size per step; faster ones (shells) get sub-steps instead of
  // swept contacts, which would lose the averaged bounciness.
  float worst = 0;
  for (auto& bp : bodies_) {
    const BodySlot& b = *bp;
    if (b.body->kinematic_ || b.thinnest <= 0) continue;
    const float motion = static_cast<float>(b.rigid->getLinearVelocity().length()) * dt;
    // Speed 40 and dt 0.02 move a body 0.8; a thinnest size of 0.5 allows 0.25, so the ratio is
    // 3.2 and rounds up to 4 sub-steps of 0.2 each. The result is capped at kMaxSubsteps and is 1
    // when nothing moves.
    worst = std::max(worst, motion / (0.5f * b.thinnest));
  }
  return std::clamp(static_cast<int>(std::ceil(worst)), 1, kMaxSubsteps);
}

void World::write_back() {
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    btRigidBody& body = *b.rigid;
    // Frozen axes stay exactly where they are.
    const btVector3 lf = body.getLinearFactor();
    const btVector3 af = body.getAngularFactor();
    // Contacts and direct writes can leave speed on a locked axis; multiplying by the factors
    // removes it.
    body.setLinearVelocity(body.getLinearVelocity() * lf);
    body.setAngularVelocity(body.getAngularVelocity() * af);
    Transform& t = b.body->transform();
    const btTransform& w = body.getWorldTransform();
    // An exact comparison with the start of the step: a body at rest leaves the count unchanged.
    if (!(w == b.step_from)) ++solid_changes_;
    t.set_position_and_rotation(to_glm(w.getOrigin()), to_glm(w.getRotation()));
    // Recorded after the write, so the next sync does not mistake the step's own result for a
    // teleport.
    b.seen_version = t.world_version();
    // Both ends of the step, start and end, for drawing in between them.
    b.pose = {to_glm(b.step_from.getOrigin()), t.position(), to_glm(b.step_from.getRotation()), t.rotation(), true};
    // Parts keep their place in the body; triggers riding on it follow.
    for (ColliderSlot* p : b.parts) p->seen_version = p->collider->transform().world_version();
    for (ColliderSlot* p : b.triggers) place_collider(*p);
  }
  // The writes above raised the global count; taking it over lets a query right after the step
  // skip its sync.
  seen_changes_ = Transform::change_count();
}

void World::simulate(float dt) {
  sync(true);
  for (auto& bp : bodies_) {
    // Kept from before the solver runs, as contacts change the velocity during the step.
    bp->pre_step_velocity = to_glm(bp->rigid->getLinearVelocity());
    bp->step_from = bp->rigid->getWorldTransform();
  }
  const int subs = substeps(dt);
  const float h = dt / static_cast<float>(subs);
  for (int sub = 0; sub < subs; ++sub) {
    // Bullet clears forces after each of its steps: a force lasts the whole step.
    for (auto& bp : bodies_) {
      Rigidbody& r = *bp->body;
      if (r.kinematic_) continue;
      // The full force goes in on each sub-step, for a share of the time: force 10 over four
      // sub-steps of 0.005 s adds 0.05 each, 0.2 in all, the same as one step of 0.02 s.
      bp->rigid->applyCentralForce(to_bt(r.force_));
      bp->rigid->applyTorque(to_bt(r.torque_));
    }
    apply_moves(dt, sub, subs);
    // A maximum of 0 makes Bullet advance by exactly h, without its own clock or splitting.
    world_->stepSimulation(h, 0, h);
    // Collected after each sub-step, since a fast body can touch and leave again before the step
    // ends.
    contacts_.collect(*dispatcher_);
  }
  for (auto& bp : bodies_) bp->body->force_ = bp->body->torque_ = Vec3(0);
  // Transforms are written before wheels sense and contacts are delivered, so both work with the
  // placements of this step.
  write_back();
  sense_wheels(dt);
  contacts_.deliver();
}

void World::sense_wheels(float dt) {
  // Copy: a wheel may be disabled by what it senses.
  std::vector<WheelCollider*> wheels = wheels_;
  for (WheelCollider* w : wheels) w->sense(dt);
}

// The nearest body wins, starting at the collider's own object. A body without a slot is passed
// over, so while it is out of the world its colliders belong to the next body up, or are static.
BodySlot* World::find_body(Collider& c) {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (auto* body = t->game_object().get_component<Rigidbody>(); body && body->slot_) return body->slot_;
  return nullptr;
}

void World::unhook(BodySlot& b) {
  // The body's shape is about to lose a part: Bullet must not see the old
  // shapes until the body is rebuilt.
  b.shape_dirty = true;
  // Before its first build there is nothing in Bullet to take out; the mark alone is enough.
  if (!b.rigid) return;
  remove_rigid(b);
  b.rigid->setCollisionShape(&b.empty);
  b.compound.reset();
}

}  // namespace rb::physics

namespace rb::physics {

// Folds the state of the bodies in slot order, so two worlds match only if their bodies also stand
// in the same order, which removals change. Pending forces, contacts and body-less colliders are
// not part of it.
void World::fold(Digest& d) const {
  const auto add = [&d](const btVector3& v) {
    d.add(static_cast<float>(v.x()));
    d.add(static_cast<float>(v.y()));
    d.add(static_cast<float>(v.z()));
  };
  d.add(static_cast<uint64_t>(bodies_.size()));
  for (const auto& b : bodies_) {
    // A body not yet built still leaves one value, so its place in the sequence is not lost.
    if (!b || !b->rigid) {
      d.add(false);
      continue;
    }
    const btRigidBody& r = *b->rigid;
    const btTransform& t = r.getWorldTransform();
    add(t.getOrigin());
    const btQuaternion q = t.getRotation();
    d.add(static_cast<float>(q.x()));
    d.add(static_cast<float>(q.y()));
    d.add(static_cast<float>(q.z()));
    d.add(static_cast<float>(q.w()));
    add(r.getLinearVelocity());
    add(r.getAngularVelocity());
  }
}

}  // namespace rb::physics
