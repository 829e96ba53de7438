// Procedural primitives and mesh data checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

using namespace rb;

namespace {

// The mesh is made by a call inside the running test, not while the cases are being registered.
// The size is the full extent along x, y and z, after any fallback for bad arguments.
struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 size;  // expected bounds
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidClosedAndFacesOutward) {
  const auto mesh = GetParam().make();
  // The loop below indexes vertices without checks, so it relies on this: indices in range and
  // whole triangles. An assert stops the test before a bad index is used.
  ASSERT_EQ(mesh->validate(), "");
  // With no triangles the loop would check nothing and pass.
  ASSERT_FALSE(mesh->triangles().empty());
  const Bounds b = mesh->bounds();
  EXPECT_NEAR(b.size.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(b.size.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(b.size.z, GetParam().size.z, 1e-3f);
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& t = mesh->triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vec3 a = v[t[i]], bb = v[t[i + 1]], c = v[t[i + 2]];
    // Winding and stored normal agree, and both point away from the centre
    // (the shapes are convex), so back-face culling keeps the outside.
    const Vec3 face = glm::normalize(glm::cross(bb - a, c - a));
    // 0.99 allows about 8 degrees, so the normals must be those of flat facets. On the 12-sided
    // cylinder a smooth normal at a side's edge would be 15 degrees off the face, a dot product of
    // 0.966, and would fail.
    EXPECT_GT(glm::dot(face, n[t[i]]), 0.99f) << GetParam().name << " triangle " << i / 3;
    EXPECT_GT(glm::dot(face, (a + bb + c) / 3.0f - b.center), 0.0f) << GetParam().name << " triangle " << i / 3;
  }
}

// Radii count twice in the expected size: a cylinder of radius 0.5 and height 2 measures 1 x 2 x
// 1. A capsule's height includes its caps, so radius 1 with height 0.5 grows to 2. For the NaN box
// only the two bad sides become 1; the good 2 is kept.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box", [] { return Mesh::box({2, 1, 3}); }, {2, 1, 3}},
                      PrimitiveCase{"bevelled", [] { return Mesh::bevelled_box({2, 1, 3}, 0.2f); }, {2, 1, 3}},
                      PrimitiveCase{"cylinder", [] { return Mesh::cylinder(0.5f, 2, 12); }, {1, 2, 1}},
                      PrimitiveCase{"cone", [] { return Mesh::cone(1, 2, 8); }, {2, 2, 2}},
                      PrimitiveCase{"sphere", [] { return Mesh::sphere(1, 16, 10); }, {2, 2, 2}},
                      PrimitiveCase{"capsule", [] { return Mesh::capsule(0.5f, 3, 12); }, {1, 3, 1}},
                      // Nonsense sizes fall back to the defaults instead of breaking.
                      PrimitiveCase{"box NaN", [] { return Mesh::box({NAN, -1, 2}); }, {1, 1, 2}},
                      PrimitiveCase{"huge bevel", [] { return Mesh::bevelled_box({1, 1, 1}, 5); }, {1, 1, 1}},
                      PrimitiveCase{"short capsule", [] { return Mesh::capsule(1, 0.5f, 8); }, {2, 2, 2}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
      // after the change: "box NaN" becomes "box_NaN".
      std::string s = info.param.name;
      for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return s;
    });

TEST(MeshTest, PlaneFacesUpAndCoversItsSize) {
  const auto p = Mesh::plane({10, 4}, 3, 2);
  ASSERT_EQ(p->validate(), "");
  // 3 by 2 cells share their corners, which makes 4 by 3 points, 12 in all.
  EXPECT_EQ(p->vertices().size(), 4u * 3u);
  EXPECT_NEAR(p->bounds().size.x, 10, 1e-4f);
  EXPECT_NEAR(p->bounds().size.z, 4, 1e-4f);
  const auto& v = p->vertices();
  const auto& t = p->triangles();
  // A positive y means the winding faces up; a triangle without area gives 0 and fails too.
  for (size_t i = 0; i < t.size(); i += 3)
    EXPECT_GT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f);
}

// Each case spoils one thing in a fresh, valid square and looks for a piece of the message, so the
// rest of the wording may change freely.
TEST(MeshTest, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(Mesh&)> spoil;
    const char* expect;
  };
  const Case cases[] = {
      {"index past the end", [](Mesh& m) { m.set_triangles({0, 1, 7}); }, "past the 4 vertices"},
      {"not whole triangles", [](Mesh& m) { m.set_triangles({0, 1, 2, 3}); }, "not a multiple of 3"},
      {"normals short", [](Mesh& m) { m.set_normals({kVecUp}); }, "1 normals for 4 vertices"},
      {"colours long", [](Mesh& m) { m.set_colors(std::vector<Color>(5)); }, "5 colours"},
      {"NaN vertex", [](Mesh& m) { m.set_vertices({{0, 0, 0}, {1, 0, 0}, {NAN, 0, 1}, {0, 0, 1}}); }, "vertex 2"},
  };
  for (const Case& c : cases) {
    Mesh m;
    m.set_vertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    m.set_triangles({0, 2, 1, 0, 3, 2});
    // Proves the square is sound first, so a later message can only come from the spoiling.
    ASSERT_EQ(m.validate(), "");
    c.spoil(m);
    EXPECT_NE(m.validate().find(c.expect), std::string::npos) << c.what << ": " << m.validate();
  }
}

// The width goes from 2, taken from the vertices, to the fixed 100, which outlasts the new 4-wide
// data, and then to 4 once recalculated.
TEST(MeshTest, FixedBoundsStayUntilRecalculated) {
  Mesh m;
  m.set_vertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
  EXPECT_NEAR(m.bounds().size.x, 2, 1e-6f);
  m.set_bounds({Vec3(0), Vec3(100)});
  m.set_vertices({{0, 0, 0}, {4, 0, 0}, {0, 0, 4}});
  EXPECT_NEAR(m.bounds().size.x, 100, 1e-6f);  // rewritten data keeps the fixed bounds
  m.recalculate_bounds();
  EXPECT_NEAR(m.bounds().size.x, 4, 1e-6f);
}

// The version must rise at every step, since v is refreshed after each one. That includes setting
// an empty triangle list on a mesh that has no triangles yet.
TEST(MeshTest, EveryChangeBumpsTheVersionTheUploaderWatches) {
  Mesh m;
  uint32_t v = m.version();
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { m.set_vertices({{0, 0, 0}}); }, [&] { m.set_normals({kVecUp}); },
           [&] { m.set_colors({Color::red()}); }, [&] { m.set_uv({Vec2(0)}); }, [&] { m.set_triangles({}); },
           [&] { m.clear(); }}) {
    change();
    EXPECT_GT(m.version(), v);
    v = m.version();
  }
}

}  // namespace
