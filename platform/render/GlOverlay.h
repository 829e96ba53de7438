#pragma once
// The GPU copy of an overlay batch: its vertex and index buffers, and the
// bytes they were last given, so that a new fill uploads only what differs.
// Needs a current GL context.
#include "platform/render/GlApi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rb {

class OverlayBatch;

namespace gl {

struct GpuBuffer {
  GLuint name = 0;
  GLsizeiptr capacity = 0;
  std::vector<uint8_t> sent;  // what the buffer holds, byte for byte
};

struct GpuOverlay {
  GLuint vao = 0;
  GpuBuffer vertices, indices;

  // Makes the buffers and the vertex layout (OverlayVertex at locations 0,
  // 2 and 3, as the sprite program reads them).
  void create();
  void destroy();
  // Brings the buffers up to `batch`; returns the bytes uploaded. Leaves
  // the vertex array bound.
  size_t update(const OverlayBatch& batch);
};

}  // namespace gl
}  // namespace rb
