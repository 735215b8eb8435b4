// The procedural rig and its pose clips as the animator plays them: a walking soldier, the deaths,
// rising from cover to aim, blending between states and root motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>

#include "content/animation/PoseLibrary.h"
#include "tests/engine/animation/AnimationTesting.h"

namespace sl {
namespace {

using animtest::headCentre;
using animtest::local;
using animtest::logBones;
using animtest::makeSoldier;
using content::PoseLibrary;

// Plays pose clips through an animator on a procedural soldier and judges the result by where the
// bones end up. Each test builds a small controller, makes a soldier with it, steps the engine at
// 60 frames a second and then reads joints in the soldier's own frame, where -Z is forward.
// lowestJoint scans all the human bones, so one value shows whether any joint has sunk below the
// ground.
float lowestJoint(const Animator& a) {
  float lowest = 1e9f;
  for (int i = 0; i < kHumanBoneCount; ++i) lowest = std::min(lowest, local(a, boneAt(i)).y);
  return lowest;
}

TEST(HumanoidPose, WalkingAndDeadSoldierAreToldApartByTheirBones) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Walk").pose(PoseLibrary::walk());
  c->state("Dead").pose(PoseLibrary::deathBackward());
  // Reachable from whichever state is playing, so the trigger works at any point of the walk.
  c->anyState("Dead").whenTrigger("Dead").blend(0.2f);

  Engine e;
  Animator* a = makeSoldier(e, c);
  e.step();
  ASSERT_TRUE(a->isHuman());

  // One whole cycle of two steps: the head stays at standing height, the feet take turns in front.
  float leftFront = 0, leftBack = 0, rightWhenLeftFront = 0;
  // The clip's length in frames: a cycle of 1 second would be 60.
  const int frames = static_cast<int>(PoseLibrary::walk()->length() * 60.0f);
  for (int i = 0; i < frames; ++i) {
    e.step();
    const float head = headCentre(*a).y;
    EXPECT_GT(head, 1.6f);
    EXPECT_LT(head, 1.8f);
    const float hipsZ = local(*a, HumanBone::Hips).z;
    const float left = local(*a, HumanBone::LeftFoot).z - hipsZ;
    const float right = local(*a, HumanBone::RightFoot).z - hipsZ;
    // Forward is -Z, so the smallest value is the furthest step. The right foot is recorded in
    // that same frame, which lets the test check that the feet alternate.
    if (left < leftFront) {
      leftFront = left;
      rightWhenLeftFront = right;
    }
    leftBack = std::max(leftBack, left);
    // Logs at each quarter of the cycle. The cycle has to last at least 4 frames, or the divisor
    // would be zero.
    if (i % (frames / 4) == 0) logBones(("walking, frame " + std::to_string(i)).c_str(), *a);
  }
  EXPECT_LT(leftFront, -0.2f) << "the left foot steps out in front (-Z)";
  EXPECT_GT(leftBack, 0.2f) << "and pushes off behind";
  EXPECT_GT(rightWhenLeftFront, 0.2f) << "while the left foot is in front the right one is behind";

  a->setTrigger("Dead");
  e.runFrames(150);
  logBones("dead", *a);
  EXPECT_LT(headCentre(*a).y, 0.35f);
  EXPECT_LT(local(*a, HumanBone::Hips).y, 0.35f);
  EXPECT_GT(lowestJoint(*a), -0.03f) << "nothing sinks into the ground";
}

struct DeathCase {
  const char* label;
  std::shared_ptr<const PoseClip> (*clip)();
  // Has to be of unit length, since the test reads the dot product with it as a distance in
  // metres.
  glm::vec3 headDirection;  // where the head ends up from the feet, in the soldier's frame
};

void PrintTo(const DeathCase& k, std::ostream* out) { *out << k.label; }

class DeathPose : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathPose, EndsLyingOnTheGroundInItsDirection) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Aim").pose(PoseLibrary::aim());
  c->state("Dead").pose(GetParam().clip());
  c->anyState("Dead").whenTrigger("Dead").blend(0.15f);

  Engine e;
  // Placed off the origin and turned by 120 degrees, so a fall that is right only in world axes
  // would fail.
  Animator* a = makeSoldier(e, c, glm::vec3(-5.0f, 1.0f, 4.0f), 120.0f);
  e.runFrames(30);
  a->setTrigger("Dead");
  // 2.5 seconds, enough for the blend and the fall to come to rest.
  e.runFrames(150);

  const glm::vec3 feet = (local(*a, HumanBone::LeftFoot) + local(*a, HumanBone::RightFoot)) * 0.5f;
  const glm::vec3 head = headCentre(*a);
  EXPECT_LT(head.y, 0.35f);
  EXPECT_LT(local(*a, HumanBone::Chest).y, 0.35f);
  EXPECT_GT(lowestJoint(*a), -0.03f);
  const glm::vec3 along = head - feet;
  // The dot product keeps just the part of the feet-to-head vector that points the expected way:
  // (0.1, 0.1, 1.5) against (0, 0, 1) gives 1.5. A fall the opposite way comes out negative.
  EXPECT_GT(glm::dot(along, GetParam().headDirection), 1.0f) << "head lies 1 m or more out from the feet that way";
}

INSTANTIATE_TEST_SUITE_P(Variants, DeathPose,
                         ::testing::Values(DeathCase{"back", &PoseLibrary::deathBackward, {0, 0, 1}},
                                           DeathCase{"forward", &PoseLibrary::deathForward, {0, 0, -1}},
                                           DeathCase{"side", &PoseLibrary::deathSide, {1, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(HumanoidPose, RisingFromCoverBringsTheRifleToTheShoulder) {
  auto c = std::make_shared<AnimatorController>();
  // Starts as true, which holds the soldier in Cover until the test clears it.
  c->addBool("isHiding", true);
  c->state("Cover").pose(PoseLibrary::crouch());
  c->state("Aim").pose(PoseLibrary::aim());
  c->transition("Cover", "Aim").when("isHiding", false).blend(0.25f);

  Engine e;
  Animator* a = makeSoldier(e, c);
  e.runFrames(20);
  logBones("behind cover", *a);
  EXPECT_LT(headCentre(*a).y, 1.3f);
  EXPECT_LT(local(*a, HumanBone::Hips).y, 0.7f);

  a->setBool("isHiding", false);
  e.runFrames(30);
  logBones("aiming", *a);
  const glm::vec3 shoulder = local(*a, HumanBone::RightUpperArm);
  const glm::vec3 right = local(*a, HumanBone::RightHand);
  const glm::vec3 left = local(*a, HumanBone::LeftHand);
  EXPECT_GT(headCentre(*a).y, 1.6f);
  EXPECT_NEAR(right.y, shoulder.y, 0.2f) << "the grip hand is at shoulder height";
  EXPECT_LT(right.z, shoulder.z - 0.15f) << "in front of the shoulder";
  EXPECT_LT(left.z, right.z - 0.15f) << "the left hand further out on the handguard";
  EXPECT_NEAR(left.y, right.y, 0.1f) << "the rifle is held level";
}

// The bones' local rotations, as the animator wrote them.
std::array<glm::quat, kHumanBoneCount> boneRotations(const Animator& a) {
  std::array<glm::quat, kHumanBoneCount> out;
  for (int i = 0; i < kHumanBoneCount; ++i) out[static_cast<size_t>(i)] = a.boneTransform(boneAt(i))->localRotation();
  return out;
}

// Summed over the bones: how far apart two sets of rotations are, in radians.
float distance(const std::array<glm::quat, kHumanBoneCount>& x, const std::array<glm::quat, kHumanBoneCount>& y) {
  float sum = 0.0f;
  // inverse(x) * y is the turn that leads from one rotation to the other. It is normalised because
  // rounding could otherwise leave it slightly off unit length, and the angle is worked out on the
  // assumption of a unit quaternion.
  for (size_t i = 0; i < x.size(); ++i) sum += glm::angle(glm::normalize(glm::inverse(x[i]) * y[i]));
  return sum;
}

TEST(HumanoidPose, TransitionBlendsThePosesOverItsBlendTime) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Idle").pose(PoseLibrary::idle());
  c->state("Aim").pose(PoseLibrary::aim());
  c->transition("Idle", "Aim").whenTrigger("Aim").blend(0.5f);

  Engine e;
  Animator* a = makeSoldier(e, c);
  e.runFrames(5);
  const auto idle = boneRotations(*a);
  a->setTrigger("Aim");
  e.runFrames(16);  // the switch, then 15 frames: half of the blend
  ASSERT_TRUE(a->isInTransition());
  const auto halfway = boneRotations(*a);
  // 46 frames since the trigger, well past the 30 that a blend of 0.5 seconds takes.
  e.runFrames(30);
  EXPECT_FALSE(a->isInTransition());
  const auto aim = boneRotations(*a);

  const float whole = distance(idle, aim);
  // Stops the test if the two poses hardly differ, since the ratio below divides by this distance.
  ASSERT_GT(whole, 1.0f);
  EXPECT_NEAR(distance(idle, halfway) / whole, 0.5f, 0.1f);
  // Sampled at the state's own time, so movement within the aim clip does not count as a
  // difference.
  const Pose clip = PoseLibrary::aim()->sample(a->currentState().normalizedTime);
  EXPECT_LT(distance(aim, clip.rotations), 1e-2f) << "after the blend the clip's own pose shows";
}

TEST(HumanoidPose, RootMotionCarriesTheSoldierAlongItsFacing) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Walk").pose(PoseLibrary::walk());

  Engine e;
  Animator* a = makeSoldier(e, c, glm::vec3(0.0f), 90.0f);  // facing -X
  a->setApplyRootMotion(true);
  e.step();
  e.runFrames(120);
  const glm::vec3 p = a->object().position();
  // 120 frames are 2 seconds, and 1.4 m/s over them is 2.8 m. The extra step before them could add
  // at most about 0.023 m, which the tolerance of 0.05 absorbs.
  EXPECT_NEAR(p.x, -1.4f * 2.0f, 0.05f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

}  // namespace
}  // namespace sl
