/*
 * Mirrors an overlay batch's vertices and indices in GL buffers while uploading as little as
 * possible. update() makes the objects on first use, binds the vertex array, then passes each
 * buffer through sync(), which compares the new bytes with the copy kept in GpuBuffer::sent and
 * sends the differences. That copy must match the GPU contents, so whatever writes to a buffer has
 * to update it too. destroy() resets everything to zero, and the next update() starts afresh.
 */
#include "platform/render/GlOverlay.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/ChangedSpans.h"
#include "platform/render/Renderer.h"

namespace rb::gl {

namespace {

// Grows the buffer when the data outgrew it (everything is sent then),
// else sends only the changed stretches. The buffer must be bound.
size_t sync(GLenum target, GpuBuffer& b, const void* data, size_t bytes) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t sent = 0;
  if (static_cast<GLsizeiptr>(bytes) > b.capacity) {
    // Growing by at least half avoids a reallocation for each small increase: with capacity 1000,
    // a batch of 1100 bytes gets 1500, one of 2000 gets 2000.
    b.capacity = std::max<GLsizeiptr>(static_cast<GLsizeiptr>(bytes), b.capacity + b.capacity / 2);
    glBufferData(target, b.capacity, nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), p);
    sent = bytes;
  } else {
    for (const ByteSpan& s : changed_spans(b.sent.data(), b.sent.size(), p, bytes)) {
      glBufferSubData(target, static_cast<GLintptr>(s.offset), static_cast<GLsizeiptr>(s.size), p + s.offset);
      sent += s.size;
    }
    // Equal length and nothing sent means the record already matches; with another length it must
    // still be replaced, or later comparisons would use a wrong size.
    if (sent == 0 && bytes == b.sent.size()) return 0;
  }
  b.sent.assign(p, p + bytes);
  return sent;
}

}  // namespace

void GpuOverlay::create() {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertices.name);
  glGenBuffers(1, &indices.name);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices.name);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name);
  const GLsizei stride = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  // Two floats feed the sprite program's vec3 position; GL fills the missing z with 0.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glBindVertexArray(0);
}

void GpuOverlay::destroy() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vertices.name) glDeleteBuffers(1, &vertices.name);
  if (indices.name) glDeleteBuffers(1, &indices.name);
  *this = {};
}

size_t GpuOverlay::update(const OverlayBatch& batch) {
  if (!vao) create();
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices.name);
  size_t sent = sync(GL_ARRAY_BUFFER, vertices, batch.vertices.data(), batch.vertices.size() * sizeof(OverlayVertex));
  // The index buffer belongs to the vertex array, bound above.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name);
  sent += sync(GL_ELEMENT_ARRAY_BUFFER, indices, batch.indices.data(), batch.indices.size() * sizeof(uint32_t));
  return sent;
}

}  // namespace rb::gl
