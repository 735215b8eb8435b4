// Helpers shared by the rig and IK tests: a soldier with a humanoid rig and an animator, and
// reading bone positions in the soldier's own frame.
#pragma once

#include <cstdio>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Engine.h"

namespace sl::animtest {

// A soldier standing somewhere in the world, turned, so world and character space differ.
inline Animator* makeSoldier(Engine& e, std::shared_ptr<const AnimatorController> c,
                             const glm::vec3& at = glm::vec3(2.0f, 0.0f, -3.0f), float yawDegrees = 30.0f) {
  AnimationSystem::of(e);
  Object* soldier = e.createObject("soldier");
  soldier->setPositionAndRotation(at, eulerToQuat(glm::vec3(0.0f, yawDegrees, 0.0f)));
  auto* animator = soldier->addComponent<Animator>(std::move(c));
  HumanoidRig::build(e, soldier);
  return animator;
}

// A bone's joint (or a point in its frame) in the soldier's frame: feet on y = 0, facing -Z.
inline glm::vec3 local(const Animator& a, HumanBone b, const glm::vec3& offset = glm::vec3(0.0f)) {
  return a.object().inverseTransformPoint(a.boneTransform(b)->transformPoint(offset));
}

// The middle of the head, about eye height.
inline glm::vec3 headCentre(const Animator& a) { return local(a, HumanBone::Head, glm::vec3(0.0f, 0.11f, 0.0f)); }

inline void logBones(const char* label, const Animator& a) {
  std::printf("%s:\n", label);
  for (HumanBone b : {HumanBone::Head, HumanBone::Chest, HumanBone::Hips, HumanBone::LeftHand, HumanBone::RightHand,
                      HumanBone::LeftFoot, HumanBone::RightFoot}) {
    const glm::vec3 p = local(a, b);
    std::printf("  %-10s (%6.2f %6.2f %6.2f)\n", std::string(humanBoneName(b)).c_str(), p.x, p.y, p.z);
  }
}

}  // namespace sl::animtest
