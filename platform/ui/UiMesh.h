#pragma once
// The interface's vertices for one frame: coloured, textured triangles in
// drawing order, cut into commands wherever the texture or canvas changes.
// Built on the CPU (headless too); the renderer's overlay batch only
// uploads and draws it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace rb {

class Texture;

// Position, texture coordinates and straight-alpha colour (bytes r, g, b, a
// in memory): the overlay's own vertex, so a frame's interface goes to the
// renderer as it is.
using UiVertex = OverlayVertex;

struct UiDrawCommand {
  std::shared_ptr<Texture> texture;  // null: white
  uint32_t first_index = 0, index_count = 0;
  int canvas = 0;  // index into the frame's canvas list
};

class UiMeshBuilder {
 public:
  void clear();
  void set_canvas(int canvas) { canvas_ = canvas; }

  // Corners in order lower-left, lower-right, upper-right, upper-left; `uv`
  // is (u0, v0) at the top-left and (u1, v1) at the bottom-right.
  void quad(Vec2 ll, Vec2 lr, Vec2 ur, Vec2 ul, Vec4 uv, const Color& c,
            const std::shared_ptr<Texture>& tex);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uva, Vec2 uvb, Vec2 uvc, const Color& col,
                const std::shared_ptr<Texture>& tex);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  // For passes that move finished vertices (projecting a world canvas).
  std::vector<UiVertex>& mutable_vertices() { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }

  static uint32_t pack(const Color& c);

 private:
  void use(const std::shared_ptr<Texture>& tex, uint32_t new_indices);
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  int canvas_ = 0;
};

}  // namespace rb
