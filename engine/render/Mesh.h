// Triangle meshes made in code: the primitive shapes the game's models are built from, and
// merging many placed meshes into one for static level geometry.
//
// Every primitive is centred on its origin in its own space, +Y up, sized in metres, with
// normals, texture coordinates and (white) vertex colours. Winding is counter-clockwise seen
// from outside.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace sl {

class Mesh {
 public:
  struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
  };

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;

  // The same shape with fewer triangles, drawn in its place where the mesh covers only a few
  // pixels (a figure far off, a small shadow). Null for none. A copy of a mesh does not take its
  // coarse version with it (the copy may be edited, and the coarse one would no longer match);
  // a move does.
  std::shared_ptr<const Mesh> coarse;
  // For a mesh merged from many small round parts: the largest part's radius, which decides where
  // the coarse version will do, as the mesh's whole bounds would not. 0: the mesh's bounds. A
  // copy does not take it either.
  float detailRadius = 0.0f;

  Mesh();
  Mesh(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh() = default;

  // ---- primitives
  static Mesh box(const glm::vec3& size = glm::vec3(1.0f));
  static Mesh sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  // Along Y; `height` is the full height including both caps.
  static Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 5);
  static Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16, bool caps = true);
  // Base at y = -height/2, apex at +height/2.
  static Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
  // In the XZ plane, facing +Y.
  static Mesh plane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);

  // Shared unit primitives (size or diameter 1), for objects that scale them. The round ones
  // come with a coarse version.
  static std::shared_ptr<const Mesh> unitBox();
  static std::shared_ptr<const Mesh> unitSphere();
  static std::shared_ptr<const Mesh> unitCylinder();
  static std::shared_ptr<const Mesh> unitCapsule();  // 1 wide, 2 tall
  static std::shared_ptr<const Mesh> unitCone();
  static std::shared_ptr<const Mesh> unitPlane();  // 1 × 1

  // ---- building
  // Appends another mesh placed by `transform`, its vertex colours multiplied by `tint`.
  void append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f), const glm::vec4& tint = glm::vec4(1.0f));
  struct Part {
    const Mesh* mesh;
    glm::mat4 transform{1.0f};
    glm::vec4 tint{1.0f};
  };
  static Mesh merge(const std::vector<Part>& parts);
  // Sets every vertex colour.
  void setColor(const glm::vec4& color);
  // Moves every vertex by `transform` (normals by its inverse transpose).
  void transform(const glm::mat4& transform);

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  Bounds bounds() const;
  // Fills missing normals, texture coordinates and colours so every array has one entry per vertex.
  void complete();

  // Identity and change counter, for the renderer's GPU copies. Call markChanged() after editing
  // the arrays of a mesh that has been drawn.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  void markChanged() { ++version_; }

 private:
  static uint64_t nextId();
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace sl
