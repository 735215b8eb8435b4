// The procedural humanoid skeleton: proportions of a 1.8 m adult, building its bone objects,
// and forward kinematics of a Pose in character space.
//
// Character space: the character object's own frame, feet on y = 0, +Y up, facing -Z, right +X.
// Every bone's rest rotation is the identity, so a Pose's rotations are plain local rotations:
// the arms hang down at the sides, the legs straight down, spine, neck and head straight up.
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/HumanBone.h"
#include "engine/animation/Pose.h"

namespace sl {

class Engine;
class Object;

class HumanoidRig {
 public:
  static constexpr float kStandardHeight = 1.8f;

  // Character-space pose of every bone: joint positions and world (character) rotations.
  struct Frame {
    std::array<glm::vec3, kHumanBoneCount> positions;
    std::array<glm::quat, kHumanBoneCount> rotations;
    const glm::vec3& position(HumanBone b) const { return positions[static_cast<size_t>(boneIndex(b))]; }
    const glm::quat& rotation(HumanBone b) const { return rotations[static_cast<size_t>(boneIndex(b))]; }
  };

  // Creates the bone objects, named as humanBoneName() gives, under `character` (the object that
  // carries the Animator), scaled to `height`. Returns the Hips object. An Animator on the
  // character or above it is rebound to the new bones.
  static Object* build(Engine& engine, Object* character, float height = kStandardHeight);

  // The bone's parent; the Hips have none and answer Hips.
  static HumanBone parentOf(HumanBone bone);
  // The bone's position in its parent's frame at the standard height (the Hips: in character space).
  static glm::vec3 restOffset(HumanBone bone);
  // Where the bone ends, in its own frame: the child joint, or for head, hands and feet the top of
  // the head, the finger tips and the toes. For drawing limbs.
  static glm::vec3 tipOffset(HumanBone bone);

  // Forward kinematics at the standard height: the hips at restOffset(Hips) + hipsOffset.
  static Frame solve(const Pose& pose);
  // The lowest point of the body's surface in a solved frame (approximated by spheres at the joints,
  // head, finger tips and toes); 0 for the rest pose standing on the ground.
  static float lowestPoint(const Frame& frame);
};

}  // namespace sl
