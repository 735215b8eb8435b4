// The explosion push.
#include "game/vehicle/csFunctionGroup.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsBody.h"

void csFunctionGroup::ExplosionPush(const std::vector<std::string>& tags, float force, float radius,
                                    const glm::vec3& position) {
  // Objects without a physics body are passed over. The tags are handled one after another, so a
  // tag listed twice pushes its bodies twice.
  for (const std::string& tag : tags)
    for (sl::Object* o : engine().findAllWithTag(tag))
      if (auto* body = o->getComponent<sl::PhysicsBody>()) body->addRadialForce(force, position, radius, 3.0f);
}
