// The inverse-kinematics pass driven from onAnimatorIK: the two-bone arm solver and the look-at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>

#include "AnimationTesting.h"
#include "engine/animation/PoseClip.h"

namespace sl {
namespace {

using animtest::makeSoldier;

// Sets IK goals in every IK pass while `active`, the way a game component drives them.
class IKDriver : public Component {
 public:
  void onAnimatorIK(int layer) override {
    layers += layer == 0 ? 1 : 0;
    if (!active) return;
    auto* a = getComponent<Animator>();
    if (handWeight > 0.0f) {
      a->setIKPosition(IKGoal::RightHand, handGoal);
      a->setIKPositionWeight(IKGoal::RightHand, handWeight);
    }
    if (lookWeight > 0.0f) {
      a->setLookAtWeight(lookWeight, 0.5f, 1.0f, 1.0f, 0.0f);
      a->setLookAtPosition(lookTarget);
    }
  }
  bool active = true;
  int layers = 0;
  glm::vec3 handGoal{0.0f};
  float handWeight = 0.0f;
  glm::vec3 lookTarget{0.0f};
  float lookWeight = 0.0f;
};

// The rig standing still in its rest pose, so only the IK pass moves the arm and the head.
std::shared_ptr<AnimatorController> idleController() {
  static const auto still = PoseClip::make(
      "still", [](float) { return Pose{}; }, 1.0f, true);
  auto c = std::make_shared<AnimatorController>();
  c->state("Idle").pose(still);
  return c;
}

float degreesBetween(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

struct ReachCase {
  const char* label;
  glm::vec3 fromShoulder;  // the goal, in the soldier's frame, from the right shoulder joint
  bool reachable;
};

void PrintTo(const ReachCase& k, std::ostream* out) { *out << k.label; }

class ArmReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ArmReach, HandLandsOnAReachableGoalAndStretchesTowardAFarOne) {
  Engine e;
  Animator* a = makeSoldier(e, idleController());
  auto* driver = a->object().addComponent<IKDriver>();
  e.step();
  Object* shoulder = a->boneTransform(HumanBone::RightUpperArm);
  Object* hand = a->boneTransform(HumanBone::RightHand);
  const glm::vec3 goal = shoulder->position() + a->object().transformDirection(GetParam().fromShoulder);
  driver->handGoal = goal;
  driver->handWeight = 1.0f;

  for (int frame = 0; frame < 3; ++frame) {
    e.step();
    const float armLength = glm::length(HumanoidRig::restOffset(HumanBone::RightLowerArm)) +
                            glm::length(HumanoidRig::restOffset(HumanBone::RightHand));
    if (GetParam().reachable) {
      EXPECT_LT(glm::distance(hand->position(), goal), 0.01f);
    } else {
      EXPECT_NEAR(glm::distance(hand->position(), shoulder->position()), armLength, 0.005f) << "the arm is straight";
      EXPECT_LT(degreesBetween(hand->position() - shoulder->position(), goal - shoulder->position()), 1.0f)
          << "and points at the goal";
    }
  }
  EXPECT_EQ(driver->layers, 4) << "one IK pass per frame, on layer 0";

  // The weights last one pass: once the driver stops setting them, the animated pose shows again.
  driver->active = false;
  e.step();
  EXPECT_GT(glm::distance(hand->position(), goal), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Goals, ArmReach,
                         ::testing::Values(ReachCase{"inFront", {-0.05f, -0.15f, -0.40f}, true},
                                           ReachCase{"acrossTheChest", {-0.30f, -0.20f, -0.15f}, true},
                                           ReachCase{"overhead", {0.05f, 0.45f, -0.10f}, true},
                                           ReachCase{"farAhead", {0.2f, 0.3f, -2.0f}, false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(LookAt, HeadFacesTheTargetWithTheChestTurningPartWay) {
  Engine e;
  Animator* a = makeSoldier(e, idleController());
  auto* driver = a->object().addComponent<IKDriver>();
  e.step();
  Object* head = a->boneTransform(HumanBone::Head);
  Object* chest = a->boneTransform(HumanBone::Chest);
  // 45 degrees to the soldier's left and somewhat below eye height.
  const glm::vec3 eye = head->transformPoint(glm::vec3(0.0f, 0.1f, 0.0f));
  driver->lookTarget = eye + a->object().transformDirection(glm::vec3(-4.0f, -1.0f, -4.0f));
  driver->lookWeight = 1.0f;
  e.step();

  const glm::vec3 toTarget = driver->lookTarget - head->transformPoint(glm::vec3(0.0f, 0.1f, 0.0f));
  EXPECT_LT(degreesBetween(head->forward(), toTarget), 2.0f);
  const float chestTurn = degreesBetween(chest->forward(), a->object().forward());
  EXPECT_GT(chestTurn, 10.0f) << "bodyWeight 0.5 turns the upper body too";
  EXPECT_LT(chestTurn, 40.0f) << "but not all the way";
}

}  // namespace
}  // namespace sl
