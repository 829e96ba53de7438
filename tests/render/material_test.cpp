// Shared materials and a renderer's own instance.
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

class MaterialTest : public rbtest::EngineTest {};

TEST_F(MaterialTest, OwnInstanceChangesOneRendererSharedChangesAll) {
  auto shared = Material::make(Color::red());
  shared->name = "Paint";
  auto& a = GameObject::create("A").add_component<MeshRenderer>(Mesh::box(), shared);
  auto& b = GameObject::create("B").add_component<MeshRenderer>(Mesh::box(), shared);

  a.material()->color = Color::blue();  // a's own copy, made on first access
  EXPECT_TRUE(a.has_own_material());
  EXPECT_EQ(a.material()->name, "Paint (Instance)");
  EXPECT_EQ(a.drawn_material().color, Color::blue());
  EXPECT_EQ(b.drawn_material().color, Color::red());
  EXPECT_EQ(shared->color, Color::red());

  shared->color = Color::green();  // every user of the shared one sees it
  EXPECT_EQ(b.drawn_material().color, Color::green());
  EXPECT_EQ(a.drawn_material().color, Color::blue());

  // The same instance on the next access, not a fresh copy.
  const Material* first = a.material().get();
  EXPECT_EQ(a.material().get(), first);

  // A new shared material replaces the own copy.
  a.set_shared_material(shared);
  EXPECT_FALSE(a.has_own_material());
  EXPECT_EQ(a.drawn_material().color, Color::green());
}

TEST_F(MaterialTest, NoMaterialDrawsTheDefaultAndOwnCopyStartsFromIt) {
  auto& r = GameObject::create("R").add_component<MeshRenderer>(Mesh::box());
  EXPECT_EQ(&r.drawn_material(), Material::default_material().get());
  r.material()->color = Color::black();
  EXPECT_EQ(Material::default_material()->color, Color::white());
}

}  // namespace
