// The result of a ray cast: where the ray struck, and what.
#pragma once

#include <glm/vec3.hpp>

namespace sl {

class Collider;
class Object;
class PhysicsBody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};        // surface normal at the point, in world space
  float distance = 0.0f;         // from the ray's origin
  Collider* collider = nullptr;  // the collider the ray struck
  // The hit object: the object of the body the collider belongs to, else the collider's own.
  Object* object = nullptr;
  PhysicsBody* body = nullptr;  // the body the collider belongs to, if any
};

}  // namespace sl
