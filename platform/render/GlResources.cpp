/*
 * Uploads meshes and textures to GL on demand and keeps the resulting names in maps by resource
 * id. A lookup compares the stored version with the CPU object's and uploads again only when they
 * differ; overlay entries are merely handed out here, to be filled by their own update. Collecting
 * frees the entries whose ids were released, while the two ways to empty the maps differ in
 * whether the GL names are deleted first. A mesh or overlay entry stays at its address until it is
 * erased, so what a caller holds does not outlive a collect of that id.
 */
#include "platform/render/GlResources.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/SpriteBuilder.h"
#include "platform/render/Texture.h"

namespace rb::gl {

namespace {

// Interleaved mesh vertex: position, normal, colour (bytes), uv.
struct MeshVertex {
  float pos[3];
  float normal[3];
  uint32_t rgba;
  float uv[2];
};

// Leaves the buffer bound to target. Static data gets new storage on each upload; dynamic data
// reuses the storage while it fits: with a capacity of 960 bytes, 640 are written in place and the
// capacity stays 960.
void upload(GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes, bool dynamic) {
  glBindBuffer(target, buffer);
  if (bytes > capacity || !dynamic) {
    glBufferData(target, bytes, data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    capacity = bytes;
  } else {
    glBufferSubData(target, 0, bytes, data);
  }
}

}  // namespace

// Deletes no GL names: destroy_all has to run before this, while the context is still current.
Resources::~Resources() = default;

const GpuMesh* Resources::mesh(const Mesh& m) {
  GpuMesh& g = meshes_[m.id()];
  if (g.version == m.version()) return g.drawable ? &g : nullptr;
  // Noted before the checks, so that refused data returns null at once on later calls, with no
  // second validation or warning, until its version changes.
  g.version = m.version();
  g.drawable = false;
  if (m.vertices().empty() || m.triangles().empty()) return nullptr;
  const std::string why = m.validate();
  if (!why.empty()) {
    log::warn("mesh \"", m.name, "\" is not drawn: ", why);
    return nullptr;
  }
  const size_t n = m.vertices().size();
  std::vector<MeshVertex> v(n);
  // An array whose length differs from the vertex count is ignored as a whole, and its default
  // used: normal up, colour white, uv 0.
  const bool has_n = m.normals().size() == n, has_c = m.colors().size() == n, has_uv = m.uv().size() == n;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = m.vertices()[i];
    const Vec3 nn = has_n ? m.normals()[i] : kVecUp;
    v[i] = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, has_c ? pack_rgba(m.colors()[i]) : 0xFFFFFFFFu,
            {has_uv ? m.uv()[i].x : 0, has_uv ? m.uv()[i].y : 0}};
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // Bound before the uploads, because the vertex array records the index buffer binding and the
  // attribute pointers set below.
  glBindVertexArray(g.vao);
  upload(GL_ARRAY_BUFFER, g.vbo, g.vbo_bytes, v.data(), static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)),
         m.dynamic());
  upload(GL_ELEMENT_ARRAY_BUFFER, g.ibo, g.ibo_bytes, m.triangles().data(),
         static_cast<GLsizeiptr>(m.triangles().size() * sizeof(uint32_t)), m.dynamic());
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  // Normalized, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  g.index_count = static_cast<GLsizei>(m.triangles().size());
  g.drawable = true;
  return &g;
}

// Leaves the texture bound when it uploads, but touches no binding when the stored version still
// matches.
GLuint Resources::texture(const Texture& t) {
  GpuTexture& g = textures_[t.id()];
  if (g.name && g.version == t.version()) return g.name;
  if (!g.name) glGenTextures(1, &g.name);
  glBindTexture(GL_TEXTURE_2D, g.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  const bool linear = t.filter == TextureFilter::Linear;
  // Made here rather than by glGenerateMipmap: software GL builds a blit
  // program for that on first use, the longest part of the first frame.
  if (t.mipmaps) {
    // Level 0 is up already, so the chain's first image becomes level 1.
    int level = 1;
    for (const MipLevel& m : mip_chain(t.pixels().data(), t.width(), t.height()))
      glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m.rgba.data());
  }
  // GL's default filter expects mipmaps, and a texture without them would then be incomplete, so
  // the filter is set in both cases.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  t.mipmaps ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                            : (linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t.version();
  // Only after the last read of the pixels, the mipmaps included.
  t.let_pixels_go();
  return g.name;
}

GpuOverlay& Resources::overlay(ResourceId batch) { return overlays_[batch]; }

// An id is looked for in one map after another and freed from the first that has it. One that was
// never uploaded is in none and is passed over.
void Resources::collect() {
  for (ResourceId id : take_released_resources()) {
    if (auto it = meshes_.find(id); it != meshes_.end()) {
      GpuMesh& g = it->second;
      if (g.vao) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
      }
      meshes_.erase(it);
    } else if (auto tt = textures_.find(id); tt != textures_.end()) {
      if (tt->second.name) glDeleteTextures(1, &tt->second.name);
      textures_.erase(tt);
    } else if (auto ot = overlays_.find(id); ot != overlays_.end()) {
      ot->second.destroy();
      overlays_.erase(ot);
    }
  }
}

void Resources::forget_all() {
  meshes_.clear();
  textures_.clear();
  overlays_.clear();
}

// Needs the context the names were made in. The maps are emptied last, so no deleted name can be
// handed out again.
void Resources::destroy_all() {
  for (auto& [id, g] : meshes_)
    if (g.vao) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
    }
  for (auto& [id, t] : textures_)
    if (t.name) glDeleteTextures(1, &t.name);
  for (auto& [id, o] : overlays_) o.destroy();
  forget_all();
}

}  // namespace rb::gl
