// The inverse-kinematics pass of a humanoid: a weighted look-at that turns spine, chest and head
// toward a point, then two-bone goals for hands and feet, applied on top of the animated pose.
// Weights are meant to be set every pass (from onAnimatorIK); they return to 0 after each pass,
// while goal positions, rotations and the look-at point are kept.
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/HumanBone.h"
#include "engine/animation/IKGoal.h"

namespace sl {

class Object;

class HumanoidIK {
 public:
  struct Goal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    // Where the elbow or knee should point; without a weight it follows the animated bend.
    glm::vec3 hint{0.0f};
    float hintWeight = 0.0f;
  };
  struct LookAt {
    glm::vec3 position{0.0f};
    float weight = 0.0f;      // overall weight, 0..1
    float bodyWeight = 0.0f;  // share of spine and chest
    float headWeight = 1.0f;  // share of the head
    float eyesWeight = 0.0f;  // the rig has no eyes; kept for callers that set it
    // Limits how far the look turns from the character's forward axis: 0 allows 180 degrees,
    // 1 allows 90 degrees.
    float clampWeight = 0.5f;
  };

  Goal& goal(IKGoal g) { return goals_[static_cast<size_t>(g)]; }
  const Goal& goal(IKGoal g) const { return goals_[static_cast<size_t>(g)]; }
  LookAt& lookAt() { return lookAt_; }
  const LookAt& lookAt() const { return lookAt_; }

  // Applies the look-at, then the feet, then the hands. Missing bones (null) skip their part.
  void apply(const std::array<Object*, kHumanBoneCount>& bones, const Object& character) const;
  void resetWeights();

 private:
  void applyLookAt(const std::array<Object*, kHumanBoneCount>& bones, const Object& character) const;
  void applyLimb(IKGoal g, Object* root, Object* mid, Object* end, const Object& character) const;

  std::array<Goal, kIKGoalCount> goals_{};
  LookAt lookAt_;
};

}  // namespace sl
