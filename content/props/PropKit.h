// The toolkit level props are made with: shared surface materials, low-poly mesh makers, a
// prop's geometry in its own frame (Shape), and LevelKit, which places shapes in a level.
//
// A placed shape either joins the level's merged scenery (one mesh per material for the whole
// level, so the renderer draws the static decoration in a handful of calls) or, when it carries
// a tag, becomes an object of its own with its own renderers: the game's shot tests read a hit
// object's tag, so tagged props keep their own colliders and look.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content::props {

using MaterialPtr = std::shared_ptr<sl::Material>;
using MeshPtr = std::shared_ptr<const sl::Mesh>;

// ---- materials
// Shared materials, one per pattern, colour and pattern scale. Static level geometry draws its
// pattern in world space, so pieces placed side by side continue one another's pattern.
MaterialPtr surface(sl::Material::Pattern pattern, glm::vec3 color, float patternScale = 1.0f);
// The same for things that move (loose blocks): the pattern travels with the object.
MaterialPtr movingSurface(sl::Material::Pattern pattern, glm::vec3 color, float patternScale = 1.0f);
MaterialPtr plain(glm::vec3 color, float specular = 0.1f);

MaterialPtr concrete(glm::vec3 color = {0.62f, 0.61f, 0.58f});
MaterialPtr brick(glm::vec3 color = {0.62f, 0.30f, 0.21f});
MaterialPtr corrugated(glm::vec3 color = {0.62f, 0.20f, 0.14f});
MaterialPtr wood(glm::vec3 color = {0.60f, 0.44f, 0.27f});
MaterialPtr sand(glm::vec3 color = {0.80f, 0.70f, 0.50f});
MaterialPtr grass(glm::vec3 color = {0.34f, 0.48f, 0.21f});
MaterialPtr asphalt(glm::vec3 color = {0.22f, 0.22f, 0.23f});
MaterialPtr metal(glm::vec3 color = {0.55f, 0.57f, 0.60f});
// Plain colours that look right on the props.
MaterialPtr paint(glm::vec3 color);
MaterialPtr glass();                // dark, glossy window panes
MaterialPtr litWindow();            // a window with a light on behind it (night levels)
MaterialPtr glow(glm::vec3 color);  // lamps: unlit, additive
MaterialPtr water(glm::vec3 color = {0.12f, 0.28f, 0.36f});
MaterialPtr canvas(glm::vec3 color);  // tents, awnings, tarpaulins
MaterialPtr camoCanvas(sl::Material::Pattern camo);
MaterialPtr foliage(glm::vec3 color = {0.22f, 0.40f, 0.16f});
MaterialPtr rockSurface(glm::vec3 color = {0.48f, 0.45f, 0.41f});
MaterialPtr seeThrough(glm::vec3 color, float alpha);  // chain-link panels, netting

// ---- meshes (shared, cached)
MeshPtr unitBox();
MeshPtr unitCylinder(int segments = 12);             // diameter 1, height 1, along Y
MeshPtr unitCone(int segments = 10);                 // base diameter 1, height 1
MeshPtr unitBall(int segments = 10, int rings = 7);  // diameter 1
// A 1 × 1 quad in the XY plane facing +Z (window panes and other flat faces on walls).
MeshPtr unitPanel();
// The front (+Z) and top faces of a unit box: ledges and sills seen from the front.
MeshPtr unitLedge();
// A faceted ball: flat-shaded triangles, for rocks, hills and tree crowns.
MeshPtr unitFacetedBall(int segments = 7, int rings = 5);
MeshPtr unitFacetedCone(int segments = 7);
// A convex polygon in the XY plane (counter-clockwise), extruded `depth` along Z, centred on z = 0.
MeshPtr extrusion(const std::vector<glm::vec2>& profile, float depth);
// A surface of revolution about Y through the (radius, y) points, bottom to top, with flat caps
// where the radius is above zero at the ends.
MeshPtr lathe(const std::vector<glm::vec2>& profile, int segments = 16);
// The mesh with every triangle's corners made its own, so each face shades flat.
sl::Mesh faceted(const sl::Mesh& mesh);
// The parts placed by their transforms as one mesh; the same result as sl::Mesh::merge with
// white tints, written with plain arithmetic because merging dominates a level's build time in
// unoptimised builds.
sl::Mesh mergePlaced(const std::vector<sl::Mesh::Part>& parts);
// The same as a shared mesh, with a coarse version merged from the parts' coarse versions when
// some parts have one and none is too large for it to matter.
MeshPtr mergePlacedShared(const std::vector<sl::Mesh::Part>& parts);

// Pose helpers: translation, then yaw (degrees about Y), pitch (X) and roll (Z), then scale.
glm::mat4 pose(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

// A small deterministic random source, so a level is the same on every run.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  float unit();  // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  int below(int n);  // [0, n)
  bool chance(float p) { return unit() < p; }

 private:
  uint32_t state_;
};

// ---- shapes
// A prop's geometry in its own frame (+Y up, front facing +Z): visual parts by material and
// the boxes that stop bullets and bodies.
class Shape {
 public:
  struct Part {
    MaterialPtr material;
    MeshPtr mesh;
    glm::mat4 transform{1.0f};
  };
  struct Solid {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
  };

  // A box of `size` centred at `center`, turned by `euler` (degrees). A solid box also stops
  // things: turned boxes get their bounding box as collider.
  Shape& box(const MaterialPtr& m, glm::vec3 center, glm::vec3 size, bool solid = true,
             glm::vec3 euler = glm::vec3(0.0f));
  // An upright cylinder standing on `base`.
  Shape& cylinder(const MaterialPtr& m, glm::vec3 base, float radius, float height, bool solid = true,
                  int segments = 12);
  // A cylinder from a to b (pipes, rails, axles, beams); solid adds its bounding box.
  Shape& rod(const MaterialPtr& m, glm::vec3 a, glm::vec3 b, float radius, bool solid = false, int segments = 8);
  // An upright cone standing on `base`.
  Shape& cone(const MaterialPtr& m, glm::vec3 base, float radius, float height, bool solid = false, int segments = 10,
              bool facetedLook = false);
  // A ball with radii along X, Y, Z centred at `center`.
  Shape& ball(const MaterialPtr& m, glm::vec3 center, glm::vec3 radii, bool solid = false, bool facetedLook = false,
              glm::vec3 euler = glm::vec3(0.0f));
  // Any mesh, placed by `transform`; `solid` adds the bounding box of the placed mesh.
  Shape& mesh(const MaterialPtr& m, const MeshPtr& mesh, const glm::mat4& transform, bool solid = false);
  // A collider box with no look.
  Shape& solid(glm::vec3 center, glm::vec3 size);
  // Another shape placed by `transform` (its solids become their bounding boxes).
  Shape& add(const Shape& other, const glm::mat4& transform = glm::mat4(1.0f));

  const std::vector<Part>& parts() const { return parts_; }
  const std::vector<Solid>& solids() const { return solids_; }
  bool empty() const { return parts_.empty() && solids_.empty(); }

 private:
  void addBoundsSolid(const MeshPtr& mesh, const glm::mat4& transform);
  std::vector<Part> parts_;
  std::vector<Solid> solids_;
};

// ---- placing shapes in one level
class LevelKit {
 public:
  LevelKit(sl::Engine& engine, sl::Object* root);
  ~LevelKit();
  LevelKit(const LevelKit&) = delete;
  LevelKit& operator=(const LevelKit&) = delete;

  sl::Engine& engine() const { return engine_; }
  sl::Object* root() const { return root_; }

  // Places a shape standing at `position`, turned by `yaw` degrees about Y. Without a tag its
  // look joins the merged scenery and its solids become box colliders of one object named
  // `name` (no object when it has no solids; then null is returned). With a tag it becomes an
  // object of its own that carries the tag, one renderer per material and its colliders.
  sl::Object* place(const Shape& shape, glm::vec3 position, float yaw, std::string_view name,
                    std::string_view tag = {});
  // An object of its own even without a tag.
  sl::Object* placeOwn(const Shape& shape, glm::vec3 position, float yaw, std::string_view name,
                       std::string_view tag = {});
  // A bare object under the level root.
  sl::Object* create(std::string_view name, glm::vec3 position = glm::vec3(0.0f), float yaw = 0.0f);

  // Makes the merged scenery objects, one per material. Called once, after everything is placed.
  void finish();

 private:
  struct Batch {
    MaterialPtr material;
    std::vector<sl::Mesh::Part> parts;
  };
  void addColliders(sl::Object* o, const Shape& shape);
  Batch& batchFor(const MaterialPtr& m);

  sl::Engine& engine_;
  sl::Object* root_;
  std::vector<Batch> batches_;
  std::vector<MeshPtr> keepAlive_;  // meshes the batches point at until they are merged
  bool finished_ = false;
};

}  // namespace content::props
