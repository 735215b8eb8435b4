// A skeleton pose: one local rotation per humanoid bone, relative to the bone's rest rotation,
// plus an offset of the hips from their rest position (character space, metres at 1.8 m height).
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/HumanBone.h"

namespace sl {

struct Pose {
  std::array<glm::quat, kHumanBoneCount> rotations;
  glm::vec3 hipsOffset{0.0f};

  // The rest pose: every rotation the identity, the hips where the rig put them.
  Pose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

  glm::quat& operator[](HumanBone b) { return rotations[static_cast<size_t>(boneIndex(b))]; }
  const glm::quat& operator[](HumanBone b) const { return rotations[static_cast<size_t>(boneIndex(b))]; }

  // Sets a bone's rotation from Euler angles in degrees (yaw Y, then pitch X, then roll Z, as
  // everywhere in the engine). With the rig's rest frames, +X swings a hanging limb forward and
  // tips an upright bone backward; +Z moves a hanging limb toward +X (the character's right).
  Pose& set(HumanBone b, float pitchX, float yawY = 0.0f, float rollZ = 0.0f);

  // Spherical blend per bone and linear blend of the hips offset; `weight` 0 gives `a`, 1 gives `b`.
  static Pose blend(const Pose& a, const Pose& b, float weight);
};

}  // namespace sl
