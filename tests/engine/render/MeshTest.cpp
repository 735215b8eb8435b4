// Primitive meshes face outwards with consistent normals and the promised sizes; merging places,
// tints and mirrors parts correctly; GPU bookkeeping sees every change.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace sl {
namespace {

// Checks mesh geometry by walking the raw vertex and index arrays. Each primitive is described by
// a name, a function that builds it and its expected size, and runs through the same two tests for
// winding and bounds. The merge tests then transform a box and check what happens to its indices,
// colours, winding and normals. The last test covers the id and version that tell one mesh, and
// one state of it, from another.
struct Primitive {
  std::string name;
  std::function<Mesh()> make;
  glm::vec3 size;  // expected bounds
};

// GoogleTest finds this overload by argument-dependent lookup and prints the shape's name; without
// it a failure would show the struct as raw bytes.
void PrintTo(const Primitive& p, std::ostream* out) { *out << p.name; }

class PrimitiveTest : public ::testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveTest, TrianglesFaceOutwardAndNormalsAgreeWithThem) {
  const Mesh m = GetParam().make();
  ASSERT_GT(m.triangleCount(), 0);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  const glm::vec3 centre = m.bounds().center();
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    // The cross product follows the winding order, and its length is twice the triangle's area, so
    // a near-zero length marks a triangle with no usable direction.
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-6f) continue;  // the zero-area triangles that meet at a pole
    // The outward test compares the face with the direction from the centre, which works because
    // these shapes are convex. For the flat plane that direction lies in the surface and the dot
    // product is 0, which the small negative limit lets through.
    const glm::vec3 mid = (a + b + c) / 3.0f;
    // Counter-clockwise seen from outside: the face normal points away from the centre...
    EXPECT_GT(glm::dot(n, mid - centre), -1e-6f) << "triangle " << i / 3;
    // ...and every corner's normal leans the same way as the face.
    for (size_t k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(glm::normalize(n), m.normals[m.indices[i + k]]), 0.0f) << "triangle " << i / 3;
  }
}

TEST_P(PrimitiveTest, HasThePromisedSizeCentredOnItsOrigin) {
  const Mesh::Bounds b = GetParam().make().bounds();
  const glm::vec3 size = b.size();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], GetParam().size[k], 1e-4f) << "axis " << k;
  EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-4f);
}

// Sizes are full extents: a sphere of radius 0.5 measures 1, and the capsule's height of 2
// includes its caps. Twelve segments stand 30° apart, so a ring with a vertex on one axis has one
// on all four and its bounds reach the full diameter.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(Primitive{"box",
                                [] {
                                  return Mesh::box({2, 1, 0.5f});
                                },
                                {2, 1, 0.5f}},
                      Primitive{"sphere", [] { return Mesh::sphere(0.5f, 12, 8); }, {1, 1, 1}},
                      Primitive{"capsule", [] { return Mesh::capsule(0.25f, 2.0f, 12, 4); }, {0.5f, 2, 0.5f}},
                      Primitive{"cylinder", [] { return Mesh::cylinder(0.5f, 3.0f, 12); }, {1, 3, 1}},
                      Primitive{"cone", [] { return Mesh::cone(1.0f, 2.0f, 12); }, {2, 2, 2}},
                      Primitive{"plane",
                                [] {
                                  return Mesh::plane({4, 6}, 3);
                                },
                                {4, 0, 6}}),
    [](const ::testing::TestParamInfo<Primitive>& i) { return i.param.name; });

TEST(MeshMergeTest, PartsArePlacedTintedAndKeepTheirOwnIndices) {
  const Mesh box = Mesh::box();
  const Mesh merged = Mesh::merge({{&box, glm::translate(glm::mat4(1.0f), {10, 0, 0}), {1, 0, 0, 1}},
                                   {&box, glm::scale(glm::mat4(1.0f), {2, 2, 2}), {0, 0, 1, 1}}});
  EXPECT_EQ(merged.vertexCount(), 2 * box.vertexCount());
  EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount());
  const Mesh::Bounds b = merged.bounds();
  // The default box reaches 0.5 each way: moved by 10 it ends at 10.5, and doubled it starts at
  // -1.
  EXPECT_FLOAT_EQ(b.max.x, 10.5f);
  EXPECT_FLOAT_EQ(b.min.x, -1.0f);
  // The second part's triangles point at its own vertices.
  for (size_t i = box.indices.size(); i < merged.indices.size(); ++i)
    EXPECT_GE(merged.indices[i], static_cast<uint32_t>(box.vertexCount()));
  EXPECT_EQ(merged.colors.front(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(merged.colors.back(), glm::vec4(0, 0, 1, 1));
}

TEST(MeshMergeTest, MirroringKeepsTrianglesFacingOutAndNormalsUnitLength) {
  Mesh m;
  // The scale's determinant is -1 × 3 × 1 = -3, and a negative one reverses the winding. Appending
  // must swap it back, or the computed face normals would point against the stored ones. The
  // uneven factor 3 also means normals need normalising again.
  m.append(Mesh::box(), glm::scale(glm::mat4(1.0f), {-1, 3, 1}));
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    EXPECT_GT(glm::dot(n, m.normals[m.indices[i]]), 0.99f);
  }
  for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

TEST(MeshIdentityTest, CopiesAreNewMeshesAndEditsRaiseTheVersion) {
  Mesh a = Mesh::box();
  const Mesh b = a;
  EXPECT_NE(a.id(), b.id()) << "a copy must not share the original's GPU copy";
  const uint64_t before = a.version();
  a.setColor({1, 0, 0, 1});
  EXPECT_GT(a.version(), before);
  const uint64_t id = a.id();
  a = Mesh::sphere();
  EXPECT_EQ(a.id(), id) << "assignment keeps the identity";
  // One step above the old version could come from the colour change alone; needing more than that
  // shows that the assignment raised it too.
  EXPECT_GT(a.version(), before + 1);
}

}  // namespace
}  // namespace sl
