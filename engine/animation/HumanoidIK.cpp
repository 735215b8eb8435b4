// Look-at and limb goals applied to the bones after the animated pose.
#include "engine/animation/HumanoidIK.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Object.h"

namespace sl {
namespace {

constexpr float kPi = 3.14159265358979f;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

Object* bone(const std::array<Object*, kHumanBoneCount>& bones, HumanBone b) {
  return bones[static_cast<size_t>(boneIndex(b))];
}

// Turns `from` toward `to` by at most `maxAngle` radians.
glm::vec3 limitAngle(const glm::vec3& from, const glm::vec3& to, float maxAngle) {
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  if (angle <= maxAngle) return to;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-5f) axis = glm::vec3(0, 1, 0);
  return glm::angleAxis(maxAngle, glm::normalize(axis)) * from;
}

}  // namespace

void HumanoidIK::resetWeights() {
  lookAt_.weight = 0.0f;
  for (Goal& g : goals_) {
    g.positionWeight = 0.0f;
    g.rotationWeight = 0.0f;
    g.hintWeight = 0.0f;
  }
}

void HumanoidIK::apply(const std::array<Object*, kHumanBoneCount>& bones, const Object& character) const {
  applyLookAt(bones, character);
  using B = HumanBone;
  applyLimb(IKGoal::LeftFoot, bone(bones, B::LeftUpperLeg), bone(bones, B::LeftLowerLeg), bone(bones, B::LeftFoot),
            character);
  applyLimb(IKGoal::RightFoot, bone(bones, B::RightUpperLeg), bone(bones, B::RightLowerLeg), bone(bones, B::RightFoot),
            character);
  applyLimb(IKGoal::LeftHand, bone(bones, B::LeftUpperArm), bone(bones, B::LeftLowerArm), bone(bones, B::LeftHand),
            character);
  applyLimb(IKGoal::RightHand, bone(bones, B::RightUpperArm), bone(bones, B::RightLowerArm), bone(bones, B::RightHand),
            character);
}

// Spine, chest and head each take a share of the turn that brings the head's forward axis onto the
// look point, measured afresh after each bone moved: the spine and chest together reach
// weight × bodyWeight of the way, the head completes it to weight × headWeight.
void HumanoidIK::applyLookAt(const std::array<Object*, kHumanBoneCount>& bones, const Object& character) const {
  const float w = std::clamp(lookAt_.weight, 0.0f, 1.0f);
  Object* head = bone(bones, HumanBone::Head);
  if (w <= 0.0f || !head) return;
  const float body = w * std::clamp(lookAt_.bodyWeight, 0.0f, 1.0f);
  const float headShare = std::max(body, w * std::clamp(lookAt_.headWeight, 0.0f, 1.0f));
  const float maxAngle = kPi * (1.0f - 0.5f * std::clamp(lookAt_.clampWeight, 0.0f, 1.0f));
  const glm::vec3 bodyForward = character.forward();

  struct Part {
    Object* bone;
    float reach;  // the share of the whole turn done once this bone has moved
  };
  const Part parts[] = {
      {bone(bones, HumanBone::Spine), body * 0.4f}, {bone(bones, HumanBone::Chest), body}, {head, headShare}};
  float done = 0.0f;
  for (const Part& part : parts) {
    if (!part.bone || part.reach <= done + 1e-5f || done >= 1.0f - 1e-5f) continue;
    const glm::vec3 eye = head->transformPoint(glm::vec3(0.0f, 0.1f, 0.0f));
    const glm::vec3 toTarget = lookAt_.position - eye;
    if (glm::length(toTarget) < 1e-4f) return;
    const glm::vec3 wanted = limitAngle(bodyForward, glm::normalize(toTarget), maxAngle);
    const glm::vec3 facing = glm::normalize(head->forward());
    const float share = (part.reach - done) / (1.0f - done);
    const glm::quat turn = glm::slerp(kIdentity, glm::rotation(facing, wanted), share);
    part.bone->setRotation(turn * part.bone->rotation());
    done = part.reach;
  }
}

void HumanoidIK::applyLimb(IKGoal g, Object* root, Object* mid, Object* end, const Object& character) const {
  const Goal& goal = goals_[static_cast<size_t>(g)];
  if (!root || !mid || !end) return;
  if (goal.positionWeight > 0.0f) {
    const glm::vec3 a = root->position(), b = mid->position(), c = end->position();
    // The animated bend, or for a straight limb the natural one: elbows back and out, knees forward.
    glm::vec3 bend = b - (a + c) * 0.5f;
    if (glm::length(bend) < 0.01f) {
      const float side = g == IKGoal::LeftHand ? -1.0f : 1.0f;
      const glm::vec3 local = (g == IKGoal::LeftHand || g == IKGoal::RightHand) ? glm::vec3(0.3f * side, -0.4f, 0.6f)
                                                                                : glm::vec3(0.0f, 0.0f, -1.0f);
      bend = character.transformDirection(local);
    }
    glm::vec3 hint = b + glm::normalize(bend) * 0.5f;
    if (goal.hintWeight > 0.0f) hint += (goal.hint - hint) * std::min(1.0f, goal.hintWeight);
    TwoBoneIK::apply(*root, *mid, *end, goal.position, hint, goal.positionWeight);
  }
  if (goal.rotationWeight > 0.0f)
    end->setRotation(glm::slerp(end->rotation(), goal.rotation, std::min(1.0f, goal.rotationWeight)));
}

}  // namespace sl
