// Primitive meshes and mesh merging.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <utility>

namespace sl {
namespace {

// Builds primitive meshes from rings, discs and quads, and merges, moves and measures them. The
// shapes add vertices through vertex(), which grows the four attribute arrays together, and wind
// their triangles counter-clockwise as seen from outside. A mesh's id_ is fixed at construction
// and keys its GPU copy in GpuMeshCache, so code that replaces the contents under that id calls
// markChanged().
constexpr float kPi = glm::pi<float>();

// Adds one vertex and returns its index.
uint32_t vertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  m.colors.emplace_back(1.0f);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Splits the quad along a to c. The corners have to run counter-clockwise as seen from the front,
// or both triangles face backwards.
void quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A ring of vertices at height y with the given radius; normals from `normalOf(angle)`.
template <class NormalFn>
uint32_t ring(Mesh& m, int segments, float y, float radius, float v, NormalFn normalOf) {
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  // The last vertex repeats the first position with u = 1 instead of 0, so the texture doesn't run
  // backwards across the seam; 16 segments make 17 vertices.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = u * 2.0f * kPi;
    // Angle 0 points along +Z and grows towards +X, left to right as seen from outside; joinRings
    // relies on that for its winding.
    const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
    vertex(m, glm::vec3(dir.x * radius, y, dir.z * radius), normalOf(dir), glm::vec2(u, v));
  }
  return first;
}

// Joins two rings made by ring() with the same segment count.
void joinRings(Mesh& m, uint32_t lower, uint32_t upper, int segments) {
  // With 8 segments and rings starting at 0 and 9, the first quad is 0, 1, 10, 9.
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = lower + static_cast<uint32_t>(i), b = a + 1;
    const uint32_t c = upper + static_cast<uint32_t>(i) + 1, d = upper + static_cast<uint32_t>(i);
    quad(m, a, b, c, d);
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void disc(Mesh& m, int segments, float y, float radius, float facing) {
  const glm::vec3 n(0.0f, facing, 0.0f);
  const uint32_t centre = vertex(m, glm::vec3(0.0f, y, 0.0f), n, glm::vec2(0.5f));
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
    const glm::vec2 d(std::sin(a), std::cos(a));
    vertex(m, glm::vec3(d.x * radius, y, d.y * radius), n, glm::vec2(0.5f) + d * 0.5f);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
    // The rim runs counter-clockwise seen from above, so the downward disc swaps its last two
    // indices.
    if (facing > 0)
      m.indices.insert(m.indices.end(), {centre, a, b});
    else
      m.indices.insert(m.indices.end(), {centre, b, a});
  }
}

}  // namespace

uint64_t Mesh::nextId() {
  // Atomic, so meshes made on different threads get different ids.
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1);
}

Mesh::Mesh() : id_(nextId()) {}
// A copy gets its own id, since it can be edited apart from the original, and starts without the
// coarse version.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      indices(other.indices),
      id_(nextId()) {}
Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      uvs(std::move(other.uvs)),
      colors(std::move(other.colors)),
      indices(std::move(other.indices)),
      coarse(std::move(other.coarse)),
      detailRadius(other.detailRadius),
      id_(nextId()) {
  // The source keeps its id but has given up its arrays, so that counts as a change too.
  other.markChanged();
}
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    positions = other.positions, normals = other.normals, uvs = other.uvs, colors = other.colors;
    indices = other.indices;
    coarse.reset();
    detailRadius = 0.0f;
    // id_ stays with the target, so the new contents count as an edit of the same mesh.
    markChanged();
  }
  return *this;
}
Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this != &other) {
    positions = std::move(other.positions), normals = std::move(other.normals), uvs = std::move(other.uvs);
    colors = std::move(other.colors), indices = std::move(other.indices);
    coarse = std::move(other.coarse);
    detailRadius = other.detailRadius;
    markChanged();
    other.markChanged();
  }
  return *this;
}

Mesh Mesh::box(const glm::vec3& size) {
  Mesh m;
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two axes spanning it (u right, v up as seen from outside).
  struct Face {
    glm::vec3 n, u, v;
  };
  // In each row u × v = n, which makes a, b, cc, d run counter-clockwise from outside.
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // For size (2, 4, 6) the +X face has c = (1, 0, 0), du = (0, 0, -3) and dv = (0, 2, 0). Faces
    // share no vertices, so each keeps its flat normal: 24 in all.
    const glm::vec3 c = f.n * h, du = f.u * h, dv = f.v * h;
    const uint32_t a = vertex(m, c - du - dv, f.n, {0, 0});
    const uint32_t b = vertex(m, c + du - dv, f.n, {1, 0});
    const uint32_t cc = vertex(m, c + du + dv, f.n, {1, 1});
    const uint32_t d = vertex(m, c - du + dv, f.n, {0, 1});
    quad(m, a, b, cc, d);
  }
  return m;
}

Mesh Mesh::sphere(float radius, int segments, int rings) {
  Mesh m;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = v * kPi;  // 0 at the bottom pole
    // Float pi is not exact, so sin(phi) misses 0 at the top; forcing s to 0 closes the pole to a
    // point.
    const float y = -std::cos(phi), s = r == rings ? 0.0f : std::max(0.0f, std::sin(phi));
    ring(m, segments, y * radius, s * radius, v,
         [&](const glm::vec3& d) { return glm::normalize(glm::vec3(d.x * s, y, d.z * s) + glm::vec3(0, 1e-9f, 0)); });
  }
  // Each ring adds segments + 1 vertices with nothing between, so with 16 segments ring 2 starts
  // at 34.
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    joinRings(m, static_cast<uint32_t>(r) * stride, static_cast<uint32_t>(r + 1) * stride, segments);
  return m;
}

Mesh Mesh::capsule(float radius, float height, int segments, int capRings) {
  Mesh m;
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // Half the length of the cylinder part: height 2 and radius 0.5 give 0.5. A height under twice
  // the radius gives 0, and the shape becomes a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  // Rings from the bottom pole to the top pole; the two hemispheres share the cylinder's rings.
  std::vector<uint32_t> starts;
  // Both hemispheres include the equator, at -half and at half, and joining those two rings makes
  // the cylinder wall. With capRings 2 the angles are 0, 45, 90, then 90, 135, 180 degrees.
  const int total = capRings * 2 + 1;
  for (int r = 0; r <= total; ++r) {
    float phi;  // 0 at the bottom pole, pi at the top
    float centreY;
    if (r <= capRings) {
      phi = static_cast<float>(r) / static_cast<float>(capRings) * kPi * 0.5f;
      centreY = -half;
    } else {
      phi = kPi * 0.5f + static_cast<float>(r - capRings - 1) / static_cast<float>(capRings) * kPi * 0.5f;
      centreY = half;
    }
    const float y = -std::cos(phi), s = r == total ? 0.0f : std::max(0.0f, std::sin(phi));
    // v follows height: with radius 0.5 and height 2 the two equators fall at 0.25 and 0.75.
    const float v = (centreY + y * radius + height * 0.5f) / std::max(height, 1e-6f);
    starts.push_back(ring(m, segments, centreY + y * radius, s * radius, v, [&](const glm::vec3& d) {
      return glm::normalize(glm::vec3(d.x * s, y, d.z * s) + glm::vec3(0, 1e-9f, 0));
    }));
  }
  for (size_t r = 0; r + 1 < starts.size(); ++r) joinRings(m, starts[r], starts[r + 1], segments);
  return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments, bool caps) {
  Mesh m;
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  const auto side = [](const glm::vec3& d) { return d; };
  const uint32_t lower = ring(m, segments, -h, radius, 0.0f, side);
  const uint32_t upper = ring(m, segments, h, radius, 1.0f, side);
  joinRings(m, lower, upper, segments);
  // The caps add their own rim vertices, because the wall's rim normals point outward, not up or
  // down.
  if (caps) {
    disc(m, segments, h, radius, 1.0f);
    disc(m, segments, -h, radius, -1.0f);
  }
  return m;
}

Mesh Mesh::cone(float radius, float height, int segments) {
  Mesh m;
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  // The wall normal tilts up by radius over height: 0.5 over 1 gives (d.x, 0.5, d.z) before
  // normalising. The floor on height avoids dividing by zero.
  const float slope = radius / std::max(height, 1e-6f);
  const auto side = [slope](const glm::vec3& d) { return glm::normalize(glm::vec3(d.x, slope, d.z)); };
  const uint32_t base = ring(m, segments, -h, radius, 0.0f, side);
  // The apex is one vertex per segment, so each side face keeps its own normal there.
  const uint32_t apex = ring(m, segments, h, 0.0f, 1.0f, side);
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = base + static_cast<uint32_t>(i);
    m.indices.insert(m.indices.end(), {a, a + 1, apex + static_cast<uint32_t>(i)});
  }
  disc(m, segments, -h, radius, -1.0f);
  return m;
}

Mesh Mesh::plane(const glm::vec2& size, int subdivisions) {
  Mesh m;
  const int n = std::max(1, subdivisions);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(z) / static_cast<float>(n);
      vertex(m, glm::vec3((u - 0.5f) * size.x, 0.0f, (0.5f - v) * size.y), glm::vec3(0, 1, 0), glm::vec2(u, v));
    }
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const uint32_t a = static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
      // v grows towards -Z, so this order faces up; with one subdivision the quad is 0, 1, 3, 2.
      quad(m, a, a + 1, a + 1 + stride, a + stride);
    }
  return m;
}

std::shared_ptr<const Mesh> Mesh::unitBox() {
  static const auto mesh = std::make_shared<const Mesh>(box());
  return mesh;
}
namespace {

// A shared mesh with its coarse version attached.
std::shared_ptr<const Mesh> withCoarse(Mesh fine, Mesh coarse) {
  fine.coarse = std::make_shared<const Mesh>(std::move(coarse));
  // Moved, not copied: the copy constructor would leave coarse behind.
  return std::make_shared<const Mesh>(std::move(fine));
}

}  // namespace

// The coarse versions have half the segments: where they are drawn, a round outline of 8
// sides stays within a pixel of a 16-sided one.
std::shared_ptr<const Mesh> Mesh::unitSphere() {
  // Built once, on the first call, then shared: 17 × 11 = 187 vertices in the fine sphere, 9 × 7 =
  // 63 in the coarse.
  static const auto mesh = withCoarse(sphere(0.5f, 16, 10), sphere(0.5f, 8, 6));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::unitCylinder() {
  static const auto mesh = withCoarse(cylinder(0.5f, 1.0f, 16), cylinder(0.5f, 1.0f, 8));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::unitCapsule() {
  static const auto mesh = withCoarse(capsule(0.5f, 2.0f, 16, 5), capsule(0.5f, 2.0f, 8, 2));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::unitCone() {
  static const auto mesh = withCoarse(cone(0.5f, 1.0f, 16), cone(0.5f, 1.0f, 8));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::unitPlane() {
  static const auto mesh = std::make_shared<const Mesh>(plane(glm::vec2(1.0f), 1));
  return mesh;
}

void Mesh::complete() {
  const size_t n = positions.size();
  // Values already there stay; a short array is padded and a long one cut to the vertex count.
  if (normals.size() != n) normals.resize(n, glm::vec3(0, 1, 0));
  if (uvs.size() != n) uvs.resize(n, glm::vec2(0.0f));
  if (colors.size() != n) colors.resize(n, glm::vec4(1.0f));
}

void Mesh::append(const Mesh& other, const glm::mat4& xf, const glm::vec4& tint) {
  complete();
  // Taken before any vertex is added: with 24 vertices here, the other mesh's triangle (0, 1, 2)
  // becomes (24, 25, 26).
  const uint32_t base = static_cast<uint32_t>(positions.size());
  // Normals need the inverse transpose; under an uneven scale, transforming them like positions
  // would tilt them off the surface.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(xf)));
  // A mirroring transform turns the winding over; flip the triangles back.
  const bool mirrored = glm::determinant(glm::mat3(xf)) < 0.0f;
  const size_t n = other.positions.size();
  for (size_t i = 0; i < n; ++i) {
    positions.push_back(glm::vec3(xf * glm::vec4(other.positions[i], 1.0f)));
    const glm::vec3 on = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec3 tn = nm * on;
    const float len = glm::length(tn);
    normals.push_back(len > 1e-12f ? tn / len : glm::vec3(0, 1, 0));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)) * tint);
  }
  // One or two leftover indices are ignored: 8 indices give two triangles.
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    if (mirrored)
      indices.insert(indices.end(), {a, c, b});
    else
      indices.insert(indices.end(), {a, b, c});
  }
  markChanged();
}

Mesh Mesh::merge(const std::vector<Part>& parts) {
  Mesh out;
  size_t vertices = 0, idx = 0;
  // Sums the sizes first so each array is reserved once; null meshes are skipped in both passes.
  for (const Part& p : parts)
    if (p.mesh) vertices += p.mesh->positions.size(), idx += p.mesh->indices.size();
  out.positions.reserve(vertices);
  out.normals.reserve(vertices);
  out.uvs.reserve(vertices);
  out.colors.reserve(vertices);
  out.indices.reserve(idx);
  for (const Part& p : parts)
    if (p.mesh) out.append(*p.mesh, p.transform, p.tint);
  return out;
}

void Mesh::setColor(const glm::vec4& color) {
  colors.assign(positions.size(), color);
  markChanged();
}

void Mesh::transform(const glm::mat4& xf) {
  Mesh moved;
  // Going through append() corrects the normals and flips mirrored triangles back; it adds to its
  // target, hence the separate mesh.
  moved.append(*this, xf);
  positions = std::move(moved.positions);
  normals = std::move(moved.normals);
  uvs = std::move(moved.uvs);
  colors = std::move(moved.colors);
  indices = std::move(moved.indices);
  markChanged();
}

Mesh::Bounds Mesh::bounds() const {
  Bounds b;
  if (positions.empty()) return b;
  // Starting from the first point keeps the origin out: x values 5 and 7 give 5 to 7, not 0 to 7.
  b.min = b.max = positions.front();
  for (const glm::vec3& p : positions) b.min = glm::min(b.min, p), b.max = glm::max(b.max, p);
  return b;
}

}  // namespace sl
