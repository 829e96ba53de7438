/*
 * Makes a copy by creating a bare root, placing it, running the stored builder on it and only then
 * attaching it to the parent, all within one BuildScope.
 */
#include "platform/core/Template.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rb {

BuildScope::BuildScope() { Engine::begin_build(); }
BuildScope::~BuildScope() { Engine::end_build(); }

GameObject& Template::instantiate(Transform* parent) const {
  return instantiate(Vec3(0), quat_identity(), parent);
}

GameObject& Template::instantiate(Vec3 position, const Quat& rotation, Transform* parent) const {
  BuildScope scope;
  GameObject& root = GameObject::create(name_ + "(Clone)");
  root.transform().set_position_and_rotation(position, rotation);
  if (build_) build_(root);
  else log::error("template \"", name_, "\" has no builder");
  // The root was placed while it had no parent, so its position and rotation are world values;
  // keeping the world placement here preserves them.
  if (parent) root.transform().set_parent(parent, true);
  return root;
}

}  // namespace rb
