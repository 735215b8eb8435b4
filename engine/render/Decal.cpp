// Decals: placing marks on surfaces.
#include "engine/render/Decal.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace sl {
namespace {
// Lifts a decal off its surface so it does not flicker against it.
constexpr float kLift = 0.004f;
}  // namespace

glm::quat Decal::orientation(const glm::vec3& normal, float spinDegrees) {
  const float len = glm::length(normal);
  const glm::vec3 n = len > 1e-6f ? normal / len : glm::vec3(0, 1, 0);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  glm::quat turn;
  const float d = glm::dot(up, n);
  if (d > 0.99999f) {
    turn = glm::quat(1, 0, 0, 0);
  } else if (d < -0.99999f) {
    turn = glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
  } else {
    turn = glm::angleAxis(std::acos(d), glm::normalize(glm::cross(up, n)));
  }
  return turn * glm::angleAxis(glm::radians(spinDegrees), up);
}

Decal* Decal::create(Engine& engine, const glm::vec3& point, const glm::vec3& normal, float size, Kind kind,
                     Object* parent) {
  Object* o = engine.createObject(kind == Kind::BulletHole ? "BulletHole" : "Decal");
  const glm::vec3 n = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  // The spin comes from the position, so marks differ without drawing on the game's random numbers.
  const float h = std::sin(glm::dot(point, glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
  o->setPositionAndRotation(point + n * kLift, orientation(n, (h - std::floor(h)) * 360.0f));
  if (parent) o->setParent(parent, true);
  auto* d = o->addComponent<Decal>();
  d->size = size;
  d->kind = kind;
  if (kind == Kind::Splat) d->color = {0.42f, 0.02f, 0.02f, 0.9f};
  if (kind == Kind::Scorch) d->color = {0.03f, 0.03f, 0.03f, 0.8f};
  return d;
}

void Decal::onEnable() { RenderWorld::of(engine()).add(this); }
void Decal::onDisable() { RenderWorld::of(engine()).remove(this); }

}  // namespace sl
