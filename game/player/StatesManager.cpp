// The ground test and the reload flag, every physics step.
#include "game/player/StatesManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/SceneContract.h"

// Refreshes onGround and reloading every physics step, so that other components read plain flags
// instead of casting rays or asking the animator.
void StatesManager::start() { anim_ = getComponent<sl::Animator>(); }

bool StatesManager::IsOnGround() {
  const glm::vec3 origin = object().position() + glm::vec3(0.0f, 0.05f, 0.0f);
  // The ray starts 0.05 above the position and is 0.5 long, so ground up to 0.45 below still
  // counts.
  return sl::PhysicsWorld::of(engine()).raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), 0.5f, layerMask);
}

void StatesManager::fixedUpdate() {
  onGround = IsOnGround();
  if (anim_) reloading = anim_->getBool(params::Reloading);
}
