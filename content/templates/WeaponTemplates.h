#pragma once
// Each weapon kind's templates in one table: how the shell it fires looks,
// what that shell does on a hit, and the model inside its pickup. The shells
// and pickup models are made from it (Templates.cpp); what the kind does in
// play is its row in common/WeaponKinds.h.
#include "common/WeaponKinds.h"
#include "platform/core/Colour.h"

namespace rb {
class GameObject;
class Transform;
}  // namespace rb

namespace content::templates {

struct ShellLook {
  const char* name;
  float radius;
  float damage;
  rb::Color color;
};

struct WeaponTemplates {
  ShellLook shell;                        // for the kinds whose gun makes a shell
  void (*effect)(rb::GameObject& shell);  // gives the shell its effect on a hit; null: a plain ball
  const char* model_name;                 // the pickup's model; null: never a pickup
  void (*model)(rb::Transform& root);
};

const WeaponTemplates& weapon_templates(Complete::WeaponKind kind);

}  // namespace content::templates
