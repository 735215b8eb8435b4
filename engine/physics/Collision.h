// What a collision callback learns about the other side of a contact.
#pragma once

#include <glm/vec3.hpp>

namespace sl {

class Collider;
class Object;
class PhysicsBody;

struct Collision {
  Collider* collider = nullptr;  // the other side's collider
  // The other side's object: its body's object when the collider belongs to a body, else the
  // collider's own object.
  Object* object = nullptr;
  PhysicsBody* body = nullptr;  // the other side's body, if any
  glm::vec3 point{0.0f};        // a contact point in world space
  glm::vec3 normal{0.0f};       // contact normal, pointing from the other side toward this one
  // The other side's velocity minus this side's at the contact point: taken before the step
  // for an entry, after it for an exit.
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace sl
