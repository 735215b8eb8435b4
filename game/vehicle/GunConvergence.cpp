// Converging the fire points on the crosshair.
#include "game/vehicle/GunConvergence.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/vehicle/csGun.h"

void GunConvergence::lateUpdate() {
  auto* gun = getComponent<csGun>();
  if (!sight || !gun) return;
  const glm::vec3 from = sight->position();
  const glm::vec3 dir = sight->forward();
  sl::RaycastHit hit;
  // When the ray meets nothing, the aim is the point at full range, so the fire points still
  // converge far ahead.
  const glm::vec3 aim =
      sl::PhysicsWorld::of(engine()).raycast(from, dir, range, hit, mask) ? hit.point : from + dir * range;
  // A fire point closer than 0.001 to the aim keeps its rotation, because so short a difference
  // gives lookAt no usable direction.
  for (const auto& point : gun->FirePoint)
    if (point && glm::length(aim - point->position()) > 1e-3f) point->lookAt(aim, sight->up());
}
