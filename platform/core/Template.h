#pragma once
// Templates are named builders of object trees. A copy is named after the
// template with "(Clone)" appended; its created and enabled steps run inside
// the copy call and its first-frame step later, so the caller can set fields
// on the copy first.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"

namespace rb {

class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Template() = default;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(build_); }

  GameObject& instantiate(Transform* parent = nullptr) const;
  GameObject& instantiate(Vec3 position, const Quat& rotation, Transform* parent = nullptr) const;

 private:
  std::string name_;
  Builder build_;
};

// Builds an object tree with the lifecycle held back, then wakes it: every
// created and enabled step of the new objects runs (in execution order) once
// the whole tree exists. Scenes and templates both build this way.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace rb
