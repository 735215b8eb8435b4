// How a surface looks: a base colour, an optional procedural pattern drawn by the shader
// (camouflage, concrete, brick, ...), emission, transparency and whether light falls on it.
//
// Patterns are computed per pixel from the surface position in metres: in the object's own
// space by default (scaled by the object, so a pattern moves and turns with its object and keeps
// its size on stretched primitives), or in world space for level geometry that never moves.
// The camouflage patterns carry their own palettes, which the base colour tints; the other
// patterns vary the base colour.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class Material {
 public:
  enum class Pattern {
    None,
    CamoWoodland,
    CamoDesert,
    CamoUrban,
    Concrete,
    Metal,
    Brick,
    Sand,
    Grass,
    Asphalt,
    WoodPlanks,
    CorrugatedMetal,
  };
  enum class Blend {
    Opaque,
    Transparent,  // alpha from baseColor.a, drawn after opaque surfaces, back to front
    Additive,     // glows: adds its colour, never darkens
  };

  std::string name;
  glm::vec4 baseColor{1.0f};
  Pattern pattern = Pattern::None;
  // Pattern features per metre are multiplied by this (2 = features half the size).
  float patternScale = 1.0f;
  bool patternInWorldSpace = false;
  glm::vec3 emission{0.0f};
  float specular = 0.15f;   // strength of the sun's highlight, 0..1
  float shininess = 24.0f;  // highlight tightness
  Blend blend = Blend::Opaque;
  bool unlit = false;  // colour as given, no light or shadow
  bool doubleSided = false;
  bool receivesFog = true;
  // A darker border this wide (a fraction of each face, by its texture coordinates) along every
  // face's edges: crate and container frames. 0 draws none.
  float edgeFrame = 0.0f;

  Material() = default;
  explicit Material(glm::vec4 color) : baseColor(color) {}

  // A plain lit material.
  static std::shared_ptr<Material> standard(glm::vec4 color, std::string name = {});
  // A patterned material; the colour defaults to the pattern's natural one.
  static std::shared_ptr<Material> patterned(Pattern pattern);
  static std::shared_ptr<Material> patterned(Pattern pattern, glm::vec4 color);
  static std::shared_ptr<Material> unlitColor(glm::vec4 color);
  static std::shared_ptr<Material> transparent(glm::vec4 color);
  static std::shared_ptr<Material> glow(glm::vec3 color);

  // The colour a pattern looks right with (white for the camouflages, which bring their own).
  static glm::vec4 naturalColor(Pattern pattern);
  static std::string_view patternName(Pattern pattern);

  // Whether the two draw the same: every value but the name. Figures built many times over
  // (each soldier dresses in its own copies of one outfit) are drawn together by it.
  bool looksLike(const Material& other) const;
  // A hash that agrees with looksLike.
  size_t lookHash() const;
};

}  // namespace sl
