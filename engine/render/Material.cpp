// Material presets.
#include "engine/render/Material.h"

#include <functional>

namespace sl {

// Builds ready-made materials and compares how materials look. Each preset starts from a Material
// with the given colour and changes only the fields it needs, so the rest keep the class defaults.
// looksLike() and lookHash() work as an equality and hash pair for grouping materials that draw
// the same.
std::shared_ptr<Material> Material::standard(glm::vec4 color, std::string name) {
  auto m = std::make_shared<Material>(color);
  m->name = std::move(name);
  return m;
}

std::shared_ptr<Material> Material::patterned(Pattern pattern) { return patterned(pattern, naturalColor(pattern)); }

std::shared_ptr<Material> Material::patterned(Pattern pattern, glm::vec4 color) {
  auto m = std::make_shared<Material>(color);
  m->pattern = pattern;
  m->name = std::string(patternName(pattern));
  // Patterns without a case keep the default specular of 0.15 and shininess of 24; the 0.05 group
  // changes the strength only.
  switch (pattern) {
    case Pattern::Metal:
      m->specular = 0.6f, m->shininess = 48.0f;
      break;
    case Pattern::CorrugatedMetal:
      m->specular = 0.35f, m->shininess = 32.0f;
      break;
    case Pattern::Asphalt:
    case Pattern::Sand:
    case Pattern::Grass:
    case Pattern::Concrete:
    case Pattern::Brick:
      m->specular = 0.05f;
      break;
    default:
      break;
  }
  return m;
}

std::shared_ptr<Material> Material::unlitColor(glm::vec4 color) {
  auto m = std::make_shared<Material>(color);
  m->unlit = true;
  return m;
}

std::shared_ptr<Material> Material::transparent(glm::vec4 color) {
  auto m = std::make_shared<Material>(color);
  // Opacity comes from the colour's alpha, but even alpha 1 leaves it a Transparent material.
  m->blend = Blend::Transparent;
  return m;
}

std::shared_ptr<Material> Material::glow(glm::vec3 color) {
  auto m = std::make_shared<Material>(glm::vec4(color, 1.0f));
  m->unlit = true;
  m->blend = Blend::Additive;
  // Fog colour mixed into an additive surface would be added to whatever lies behind it.
  m->receivesFog = false;
  return m;
}

glm::vec4 Material::naturalColor(Pattern pattern) {
  switch (pattern) {
    case Pattern::Concrete:
      return {0.62f, 0.61f, 0.58f, 1.0f};
    case Pattern::Metal:
      return {0.55f, 0.57f, 0.6f, 1.0f};
    case Pattern::Brick:
      return {0.62f, 0.30f, 0.21f, 1.0f};
    case Pattern::Sand:
      return {0.80f, 0.70f, 0.50f, 1.0f};
    case Pattern::Grass:
      return {0.34f, 0.48f, 0.21f, 1.0f};
    case Pattern::Asphalt:
      return {0.22f, 0.22f, 0.23f, 1.0f};
    case Pattern::WoodPlanks:
      return {0.60f, 0.44f, 0.27f, 1.0f};
    case Pattern::CorrugatedMetal:
      return {0.62f, 0.20f, 0.14f, 1.0f};
    default:
      return glm::vec4(1.0f);
  }
}

std::string_view Material::patternName(Pattern pattern) {
  switch (pattern) {
    case Pattern::None:
      return "plain";
    case Pattern::CamoWoodland:
      return "camo-woodland";
    case Pattern::CamoDesert:
      return "camo-desert";
    case Pattern::CamoUrban:
      return "camo-urban";
    case Pattern::Concrete:
      return "concrete";
    case Pattern::Metal:
      return "metal";
    case Pattern::Brick:
      return "brick";
    case Pattern::Sand:
      return "sand";
    case Pattern::Grass:
      return "grass";
    case Pattern::Asphalt:
      return "asphalt";
    case Pattern::WoodPlanks:
      return "wood-planks";
    case Pattern::CorrugatedMetal:
      return "corrugated-metal";
  }
  // The switch has no default, so compilers can warn when a new Pattern lacks a name; this return
  // catches values outside the enum.
  return "plain";
}

// Floats are compared exactly, with no tolerance. A new field that affects drawing belongs here,
// or materials that differ in it would be taken as alike.
bool Material::looksLike(const Material& o) const {
  return baseColor == o.baseColor && pattern == o.pattern && patternScale == o.patternScale &&
         patternInWorldSpace == o.patternInWorldSpace && emission == o.emission && specular == o.specular &&
         shininess == o.shininess && blend == o.blend && unlit == o.unlit && doubleSided == o.doubleSided &&
         receivesFog == o.receivesFog && edgeFrame == o.edgeFrame;
}

size_t Material::lookHash() const {
  // The colours and the pattern tell most materials apart; looksLike settles the rest.
  const std::hash<float> f;
  // Only values that looksLike compares may go in, so that equal looks give equal hashes. The
  // reverse need not hold: materials differing only in shininess, 24 and 48, share a hash.
  // Multiplying by 31 at each step makes the order of the values count.
  size_t h = static_cast<size_t>(pattern);
  for (int i = 0; i < 4; ++i) h = h * 31 + f(baseColor[i]);
  for (int i = 0; i < 3; ++i) h = h * 31 + f(emission[i]);
  return h * 31 + f(patternScale);
}

}  // namespace sl
