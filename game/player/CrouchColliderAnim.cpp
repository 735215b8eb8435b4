// Resizing the capsule on entering a posture.
#include "game/player/CrouchColliderAnim.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"

void CrouchColliderAnim::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  auto* capsule = animator.object().getComponent<sl::CapsuleCollider>();
  if (!capsule) return;
  if (isColliderNormal) {
    capsule->setHeight(standingHeight);
    capsule->setCenter({0.0f, standingCenter, 0.0f});
  } else {
    // From the standing height, so entering the crouch again does not shrink it further; the
    // bottom stays at the feet, so the body neither drops nor leaves the ground.
    capsule->setHeight(crouchedHeight);
    const glm::vec3 c = capsule->center();
    capsule->setCenter({c.x, crouchedCenter, c.z});
  }
}
