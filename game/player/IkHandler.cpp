// The aim helper, the weapon holder and the look-at and hand goals.
#include "game/player/IkHandler.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/level/SceneContract.h"
#include "game/player/StatesManager.h"

namespace {
// Runs the aim in two halves: the physics step moves the weapon holder to the shoulder, lets the
// helper trail the look point and updates the weights, then onAnimatorIK hands those weights and
// the goal poses to the animator. Outside aiming, or during a reload, the helper and lookWeight
// keep their last values. states supplies the look point, so without it neither half aims.
float clamp01(float k) { return std::clamp(k, 0.0f, 1.0f); }
}  // namespace

void IkHandler::start() {
  // The helper starts at the world origin: the first aim swings the weapon in from there.
  aimHelper = engine().createObject("aimHelper");
  anim = getComponent<sl::Animator>();
  states = getComponent<StatesManager>();
}

void IkHandler::onDestroy() {
  if (aimHelper) engine().destroy(aimHelper.get());
}

void IkHandler::HandleShoulderRotation() {
  if (!aimHelper || !states) return;
  const float dt = engine().time().deltaTime();
  const glm::vec3 toHelper = aimHelper->position() - object().position();
  // Below 90 degrees off the body's forward axis: a positive cosine.
  targetWeight = glm::length(toHelper) > 1e-6f && glm::dot(object().forward(), glm::normalize(toHelper)) > 0 ? 1 : 0;
  // Covers a fraction of the gap per step: at 0.02 s the factor is 0.4, so from 1 toward 0 it goes
  // to 0.6, then 0.36. The clamp keeps a long step from overshooting.
  lookWeight += (targetWeight - lookWeight) * clamp01(20.0f * dt);
  const glm::vec3 p = aimHelper->position();
  aimHelper->setPosition(p + (states->lookPosition - p) * clamp01(5.0f * dt));
  if (weaponHolder) weaponHolder->lookAt(aimHelper->position());
  if (rightHandIKTarget)
    if (sl::Object* parent = rightHandIKTarget->parent()) parent->lookAt(aimHelper->position());
}

void IkHandler::fixedUpdate() {
  if (!rightShoulder) {
    if (anim) rightShoulder = anim->boneTransform(sl::HumanBone::RightShoulder);
  } else if (weaponHolder) {
    // Moved before HandleShoulderRotation() turns it, since the direction to the helper depends on
    // where the holder stands.
    weaponHolder->setPosition(rightShoulder->position());
  }
  if (states && states->aiming && !states->reloading) HandleShoulderRotation();
  // An override of 1 makes both weights 0, leaving the hands to the animation; without an animator
  // the override counts as 0.
  const float handsOff = anim ? anim->getFloat(params::LeftHandIKWeightOverride) : 0.0f;
  leftHandIKweight = 1 - handsOff;
  rightHandIKweight = 1 - handsOff;
}

void IkHandler::onAnimatorIK(int) {
  if (!anim || !states) return;
  anim->setLookAtWeight(lookWeight, bodyWeight, headWeight, headWeight, clampWeight);
  anim->setLookAtPosition(overRideLookTarget ? overRideLookTarget->position() : states->lookPosition);
  if (leftHandIKTarget) {
    anim->setIKPosition(sl::IKGoal::LeftHand, leftHandIKTarget->position());
    anim->setIKRotation(sl::IKGoal::LeftHand, leftHandIKTarget->rotation());
    anim->setIKPositionWeight(sl::IKGoal::LeftHand, leftHandIKweight);
    anim->setIKRotationWeight(sl::IKGoal::LeftHand, leftHandIKweight);
  }
  if (rightHandIKTarget) {
    anim->setIKPosition(sl::IKGoal::RightHand, rightHandIKTarget->position());
    anim->setIKRotation(sl::IKGoal::RightHand, rightHandIKTarget->rotation());
    anim->setIKPositionWeight(sl::IKGoal::RightHand, rightHandIKweight);
    anim->setIKRotationWeight(sl::IKGoal::RightHand, rightHandIKweight);
  }
}
