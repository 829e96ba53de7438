/*
 * Builds the track as a ring of sections joined by quads. AddSkidMark fills the slot at markIndex,
 * UpdateSkidmarksMesh writes the quad from the previous section into the same slot of the mesh
 * arrays, and on_late_frame uploads them if anything changed. The caller keeps the returned index
 * and passes it back, which is what chains sections into a strip; -1 starts a new one.
 */
#include "tank/Skidmarks.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

Skidmarks::~Skidmarks() {
  // A newer instance may have taken mark over, so it is cleared only when it still points here.
  if (mark == this) mark = nullptr;
}

void Skidmarks::on_created() { mark = this; }

void Skidmarks::on_first_frame() {
  skidmarks.fill(MarkSection{});
  mr = get_component<rb::MeshRenderer>();
  if (!mr) mr = &game_object().add_component<rb::MeshRenderer>();
  marksMesh = std::make_shared<rb::Mesh>();
  marksMesh->name = "Skidmarks";
  marksMesh->mark_dynamic();
  mr->set_mesh(marksMesh);
  mr->cast_shadows = false;
  mr->receive_shadows = false;
  if (skidmarksMaterial) mr->set_shared_material(skidmarksMaterial);
}

int32_t Skidmarks::AddSkidMark(rb::Vec3 pos, rb::Vec3 normal, float intensity, int32_t lastIndex) {
  if (lastIndex < 0 || lastIndex >= MAX_MARKS) lastIndex = -1;
  if (intensity > 1) intensity = 1;
  else if (intensity < 0) return -1;
  if (lastIndex >= 0) {
    const rb::Vec3 d = pos - skidmarks[lastIndex].Pos;
    // Less than 0.25 units from the last section adds nothing, so a slow tank does not use up the
    // ring.
    if (glm::dot(d, d) < MIN_SQR_DISTANCE) return lastIndex;
  }
  MarkSection& cur = skidmarks[markIndex];
  cur.Pos = pos + normal * GROUND_OFFSET;
  cur.Normal = normal;
  cur.Intensity = static_cast<uint8_t>(intensity * 255.0f);
  cur.LastIndex = lastIndex;
  if (lastIndex != -1) {
    MarkSection& last = skidmarks[lastIndex];
    const rb::Vec3 dir = cur.Pos - last.Pos;
    // The cross product points sideways across the track; without a usable direction x becomes
    // zero, and so does the width.
    rb::Vec3 x = glm::cross(dir, normal);
    const float len = glm::length(x);
    x = len > 1e-6f ? x / len : rb::Vec3(0);
    const rb::Vec3 half = x * (MARK_WIDTH * 0.5f);
    cur.Posl = cur.Pos + half;
    cur.Posr = cur.Pos - half;
    cur.Tangent = rb::Vec4(x, 1);
    // The first section of a strip had no direction when it was added, so it gets its edges from
    // the second.
    if (last.LastIndex == -1) {
      last.Tangent = cur.Tangent;
      last.Posl = last.Pos + half;
      last.Posr = last.Pos - half;
    }
  }
  // Must come before markIndex moves on, since it reads the slot at markIndex.
  UpdateSkidmarksMesh();
  const int32_t used = markIndex;
  markIndex = (markIndex + 1) % MAX_MARKS;
  return used;
}

void Skidmarks::UpdateSkidmarksMesh() {
  const MarkSection& cur = skidmarks[markIndex];
  if (cur.LastIndex == -1) return;
  const MarkSection& last = skidmarks[cur.LastIndex];
  // Slot 21 owns vertices 84 to 87 and triangle indices 126 to 131. Slots not yet written have
  // all-zero indices, so their triangles have no area.
  const int v = markIndex * 4;
  vertices[v + 0] = last.Posl;
  vertices[v + 1] = last.Posr;
  vertices[v + 2] = cur.Posl;
  vertices[v + 3] = cur.Posr;
  normals[v + 0] = normals[v + 1] = last.Normal;
  normals[v + 2] = normals[v + 3] = cur.Normal;
  tangents[v + 0] = tangents[v + 1] = last.Tangent;
  tangents[v + 2] = tangents[v + 3] = cur.Tangent;
  colors[v + 0] = colors[v + 1] = Color32{0, 0, 0, last.Intensity};
  colors[v + 2] = colors[v + 3] = Color32{0, 0, 0, cur.Intensity};
  uvs[v + 0] = {0, 0};
  uvs[v + 1] = {1, 0};
  uvs[v + 2] = {0, 1};
  uvs[v + 3] = {1, 1};
  const int t = markIndex * 6;
  triangles[t + 0] = v;
  triangles[t + 1] = v + 2;
  triangles[t + 2] = v + 1;
  triangles[t + 3] = v + 2;
  triangles[t + 4] = v + 3;
  triangles[t + 5] = v + 1;
  meshUpdated = true;
}

void Skidmarks::on_late_frame() {
  if (!meshUpdated || !marksMesh) return;
  meshUpdated = false;
  marksMesh->set_vertices({vertices.begin(), vertices.end()});
  marksMesh->set_normals({normals.begin(), normals.end()});
  marksMesh->set_tangents({tangents.begin(), tangents.end()});
  std::vector<rb::Color> c(colors.size());
  for (size_t i = 0; i < colors.size(); ++i)
    c[i] = rb::Color(colors[i].r / 255.0f, colors[i].g / 255.0f, colors[i].b / 255.0f, colors[i].a / 255.0f);
  marksMesh->set_colors(std::move(c));
  marksMesh->set_uv({uvs.begin(), uvs.end()});
  marksMesh->set_triangles({triangles.begin(), triangles.end()});
  if (!haveSetBounds) {
    // Never culled, and the bounds are never recomputed.
    marksMesh->set_bounds({rb::Vec3(0), rb::Vec3(10000)});
    haveSetBounds = true;
  }
  if (mr) mr->set_mesh(marksMesh);
}
