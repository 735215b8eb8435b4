// Shots striking scenery.
#include "game/combat/ShotScenery.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Decal.h"
#include "game/level/SceneContract.h"

// Answers one shot on scenery according to the tag of the struck object; a tag outside the three
// branches gets no response. Slots 0 and 2 of the effects are used here, and an empty template is
// skipped, so a block is still freed and pushed when it has no effect to show.
void hitScenery(const sl::Object& shooter, const sl::RaycastHit& hit, const std::array<sl::Template, 3>& smokePArticle,
                const sl::Template& bulletHole) {
  sl::Engine& e = shooter.engine();
  sl::Object& target = *hit.object;
  if (target.compareTag(tags::Obstacle)) {
    if (smokePArticle[0]) e.instantiate(smokePArticle[0], hit.point);
    if (target.name() == names::BulletHoleTexture) {
      // Repeated hits add up: ten of them add 0.005 to each axis of the scale.
      target.setLocalScale(target.localScale() + glm::vec3(0.0005f));
    } else if (bulletHole) {
      // Turned so that the decal's up axis points along the surface normal.
      e.instantiate(bulletHole, hit.point, sl::Decal::orientation(hit.normal));
    }
  } else if (target.compareTag(tags::Container)) {
    if (smokePArticle[2]) e.instantiate(smokePArticle[2], hit.point);
  } else if (target.compareTag(tags::Block)) {
    sl::Object* effect = smokePArticle[0] ? e.instantiate(smokePArticle[0], hit.point) : nullptr;
    if (auto* body = hit.body ? hit.body : target.getComponent<sl::PhysicsBody>()) {
      // Comes before the impulses, since frozen axes would not respond to them.
      body->setConstraints(sl::BodyConstraints::None);
      // A shooter whose right axis is (1, 0, 0) gives an impulse of (2, 1.3, 0).
      body->addForce(glm::normalize(shooter.right()) * 2.0f + glm::vec3(0, 1, 0) * 1.3f, sl::ForceMode::Impulse);
      const glm::vec3 spinAxis = effect ? effect->right() : glm::vec3(1, 0, 0);
      body->addRelativeTorque(spinAxis * 1.5f, sl::ForceMode::Impulse);
    }
  }
}
