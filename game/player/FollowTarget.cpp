// Following: the rig finds the player and moves toward it every physics step.
#include "game/player/FollowTarget.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsBody.h"
#include "game/level/SceneContract.h"

// Moves toward the target in each physics step through Follow, which a subclass supplies, but only
// while the target has a body that is not kinematic.
void FollowTarget::SetTarget(sl::Object* newTransform) { target = newTransform; }

void FollowTarget::FindTargetPlayer() {
  if (target) return;
  if (sl::Object* player = engine().findWithTag(tags::Player)) SetTarget(player);
}

void FollowTarget::fixedUpdate() {
  if (autoTargetPlayer && (!target || !target->activeInHierarchy())) {
    // FindTargetPlayer returns early while a target is set, so an inactive one has to be cleared
    // first.
    target.reset();
    FindTargetPlayer();
  }
  if (!target) return;
  const auto* body = target->getComponent<sl::PhysicsBody>();
  if (body && !body->isKinematic()) Follow(engine().time().deltaTime());
}
