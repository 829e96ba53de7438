#pragma once
// GPU copies of meshes, textures and overlay batches, keyed by resource id and refreshed when
// the CPU data's version changes. Needs a current GL context.
#include "platform/render/GlApi.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/GlOverlay.h"
#include "platform/render/GpuResource.h"

namespace rb {

class Mesh;
class Texture;

namespace gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;
  uint32_t version = 0;
  GLsizeiptr vbo_bytes = 0, ibo_bytes = 0;
  bool drawable = false;  // false: the data was refused (logged once per version)
};

struct GpuTexture {
  GLuint name = 0;
  uint32_t version = 0;
};

class Resources {
 public:
  ~Resources();
  // Null when the mesh cannot be drawn (empty, or bad data).
  const GpuMesh* mesh(const Mesh& m);
  GLuint texture(const Texture& t);
  // The batch's buffers, made on first use.
  GpuOverlay& overlay(ResourceId batch);
  // Frees the GPU copies of resources that went away.
  void collect();
  // After a lost context: the old names are gone with it, forget them.
  void forget_all();
  void destroy_all();

 private:
  std::unordered_map<ResourceId, GpuMesh> meshes_;
  std::unordered_map<ResourceId, GpuTexture> textures_;
  std::unordered_map<ResourceId, GpuOverlay> overlays_;
};

}  // namespace gl
}  // namespace rb
