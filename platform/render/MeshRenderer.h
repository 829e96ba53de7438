#pragma once
// Draws a mesh with a material at its object's transform.
//   shared_material(): the material asset (changing it changes every user).
//   material(): this renderer's own copy, made on first access from the
//   shared one; changing it affects this renderer only.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rb {

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);
  ~MeshRenderer() override;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void set_mesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

  // Null reads as the default material when drawn.
  const std::shared_ptr<Material>& shared_material() const { return material_; }
  // Replaces what is drawn; the next material() makes a fresh own copy of it.
  void set_shared_material(std::shared_ptr<Material> m);
  // The own instance (made from the shared material, or the default one).
  const std::shared_ptr<Material>& material();
  bool has_own_material() const { return own_; }

  // What is drawn now: the own instance if there is one, else the shared one.
  const Material& drawn_material() const;

  bool cast_shadows = true;
  bool receive_shadows = true;
  // Says this mesh stands still (walls, ground, scenery): opaque static
  // meshes are drawn once into a cached picture and reused while nothing
  // about them changes. A static mesh that does move or change still draws
  // right, only slower (the picture is drawn again).
  bool is_static = false;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool own_ = false;
};

}  // namespace rb
