// Proportions, bone building and forward kinematics of the humanoid rig.
#include "engine/animation/HumanoidRig.h"

#include <algorithm>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace sl {
namespace {

using B = HumanBone;

// Holds the skeleton's proportions in one table that feeds both the building of bone objects and
// the solving of poses, so the two agree on parents and offsets. Both walk the bones in enum
// order, where a parent is finished before a child needs it. Only built objects are scaled to a
// height; solved frames, and the lowest point taken from them, stay at the standard one.
struct BoneLayout {
  HumanBone parent;
  glm::vec3 offset;  // in the parent's frame, metres at the standard height
  // Along a chain this repeats the next bone's offset, so the two must change together: the upper
  // arm's tip and the lower arm's offset are both 0.29 down.
  glm::vec3 tip;     // in the bone's own frame
};

// Joint heights at rest: hips 0.98, chest 1.24, shoulders 1.43, head joint 1.59 (top 1.81),
// elbows 1.14, wrists 0.88, knees 0.49, ankles 0.06.
const std::array<BoneLayout, kHumanBoneCount> kLayout = {{
    {B::Hips, {0.0f, 0.98f, 0.0f}, {0.0f, 0.10f, 0.0f}},               // Hips
    {B::Hips, {0.0f, 0.10f, 0.0f}, {0.0f, 0.16f, 0.0f}},               // Spine
    {B::Spine, {0.0f, 0.16f, 0.0f}, {0.0f, 0.24f, 0.0f}},              // Chest
    {B::Chest, {0.0f, 0.24f, 0.0f}, {0.0f, 0.11f, 0.0f}},              // Neck
    {B::Neck, {0.0f, 0.11f, 0.0f}, {0.0f, 0.22f, 0.0f}},               // Head
    {B::Chest, {-0.03f, 0.19f, 0.0f}, {-0.15f, 0.0f, 0.0f}},           // LeftShoulder
    {B::LeftShoulder, {-0.15f, 0.0f, 0.0f}, {0.0f, -0.29f, 0.0f}},     // LeftUpperArm
    {B::LeftUpperArm, {0.0f, -0.29f, 0.0f}, {0.0f, -0.26f, 0.0f}},     // LeftLowerArm
    {B::LeftLowerArm, {0.0f, -0.26f, 0.0f}, {0.0f, -0.18f, 0.0f}},     // LeftHand
    {B::Chest, {0.03f, 0.19f, 0.0f}, {0.15f, 0.0f, 0.0f}},             // RightShoulder
    {B::RightShoulder, {0.15f, 0.0f, 0.0f}, {0.0f, -0.29f, 0.0f}},     // RightUpperArm
    {B::RightUpperArm, {0.0f, -0.29f, 0.0f}, {0.0f, -0.26f, 0.0f}},    // RightLowerArm
    {B::RightLowerArm, {0.0f, -0.26f, 0.0f}, {0.0f, -0.18f, 0.0f}},    // RightHand
    {B::Hips, {-0.10f, -0.05f, 0.0f}, {0.0f, -0.44f, 0.0f}},           // LeftUpperLeg
    {B::LeftUpperLeg, {0.0f, -0.44f, 0.0f}, {0.0f, -0.43f, 0.0f}},     // LeftLowerLeg
    {B::LeftLowerLeg, {0.0f, -0.43f, 0.0f}, {0.0f, -0.04f, -0.16f}},   // LeftFoot
    {B::Hips, {0.10f, -0.05f, 0.0f}, {0.0f, -0.44f, 0.0f}},            // RightUpperLeg
    {B::RightUpperLeg, {0.0f, -0.44f, 0.0f}, {0.0f, -0.43f, 0.0f}},    // RightLowerLeg
    {B::RightLowerLeg, {0.0f, -0.43f, 0.0f}, {0.0f, -0.04f, -0.16f}},  // RightFoot
}};

// Spheres that stand in for the body's surface when finding its lowest point.
struct Contact {
  HumanBone bone;
  // In the bone's own frame, so the sphere's centre swings with the bone's rotation.
  glm::vec3 offset;
  float radius;
};
// The foot spheres make the rest pose touch y = 0. The ankle sits at 0.98 - 0.05 - 0.44 - 0.43 =
// 0.06, less its radius 0.06; the toe centre is 0.04 lower at 0.02, less its radius 0.02.
const Contact kContacts[] = {
    {B::Hips, {0, 0, 0}, 0.12f},
    {B::Spine, {0, 0, 0}, 0.12f},
    {B::Chest, {0, 0.10f, 0}, 0.14f},
    {B::Head, {0, 0.11f, 0}, 0.11f},
    {B::LeftUpperArm, {0, 0, 0}, 0.055f},
    {B::RightUpperArm, {0, 0, 0}, 0.055f},
    {B::LeftLowerArm, {0, 0, 0}, 0.045f},
    {B::RightLowerArm, {0, 0, 0}, 0.045f},
    {B::LeftHand, {0, 0, 0}, 0.035f},
    {B::RightHand, {0, 0, 0}, 0.035f},
    {B::LeftHand, {0, -0.16f, 0}, 0.02f},
    {B::RightHand, {0, -0.16f, 0}, 0.02f},
    {B::LeftUpperLeg, {0, 0, 0}, 0.09f},
    {B::RightUpperLeg, {0, 0, 0}, 0.09f},
    {B::LeftLowerLeg, {0, 0, 0}, 0.06f},
    {B::RightLowerLeg, {0, 0, 0}, 0.06f},
    {B::LeftFoot, {0, 0, 0}, 0.06f},
    {B::RightFoot, {0, 0, 0}, 0.06f},
    {B::LeftFoot, {0, -0.04f, -0.14f}, 0.02f},
    {B::RightFoot, {0, -0.04f, -0.14f}, 0.02f},
};

const BoneLayout& layout(HumanBone b) { return kLayout[static_cast<size_t>(boneIndex(b))]; }

}  // namespace

// The Hips' entry names itself, so a loop climbing parents must stop at Hips.
HumanBone HumanoidRig::parentOf(HumanBone bone) { return layout(bone).parent; }
glm::vec3 HumanoidRig::restOffset(HumanBone bone) { return layout(bone).offset; }
glm::vec3 HumanoidRig::tipOffset(HumanBone bone) { return layout(bone).tip; }

Object* HumanoidRig::build(Engine& engine, Object* character, float height) {
  // A height of 0.9 gives 0.5, which puts the hips at 0.49 instead of 0.98.
  const float scale = height / kStandardHeight;
  std::array<Object*, kHumanBoneCount> made{};
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const HumanBone b = boneAt(i);
    // The Hips need their own case: the table makes them their own parent, and their slot in
    // `made` is still null here.
    Object* parent = b == HumanBone::Hips ? character : made[static_cast<size_t>(boneIndex(parentOf(b)))];
    Object* bone = engine.createObject(std::string(humanBoneName(b)), parent);
    bone->setLocalPosition(restOffset(b) * scale);
    made[static_cast<size_t>(i)] = bone;
  }
  // Runs after the loop so that the animator is rebound with the whole skeleton in place.
  if (character)
    if (auto* animator = character->getComponentInParent<Animator>()) animator->rebind();
  return made[0];
}

HumanoidRig::Frame HumanoidRig::solve(const Pose& pose) {
  Frame f;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const HumanBone b = boneAt(i);
    const size_t k = static_cast<size_t>(i);
    if (b == HumanBone::Hips) {
      // The pose's offset is added in character space, unaffected by the hips' own rotation.
      f.positions[k] = restOffset(b) + pose.hipsOffset;
      f.rotations[k] = pose.rotations[k];
      continue;
    }
    const size_t p = static_cast<size_t>(boneIndex(parentOf(b)));
    // The parent's rotation moves this joint; the bone's own rotation only moves its descendants.
    // With an upper arm pitched 90 degrees, the elbow's (0, -0.29, 0) becomes (0, 0, -0.29),
    // straight ahead of the shoulder.
    f.positions[k] = f.positions[p] + f.rotations[p] * restOffset(b);
    // Parent first, then local: the reverse order would turn the bone about the character's axes
    // instead of its parent's.
    f.rotations[k] = f.rotations[p] * pose.rotations[k];
  }
  return f;
}

float HumanoidRig::lowestPoint(const Frame& frame) {
  float lowest = std::numeric_limits<float>::max();
  for (const Contact& c : kContacts) {
    const glm::vec3 p = frame.position(c.bone) + frame.rotation(c.bone) * c.offset;
    // Subtracting the radius gives the sphere's underside, so a body reaching below y = 0 yields a
    // negative result.
    lowest = std::min(lowest, p.y - c.radius);
  }
  return lowest;
}

}  // namespace sl
