// The procedural clips. Angles are in degrees on the rig's rest frames (see Pose::set): +X swings a
// hanging limb forward and tips an upright bone backward, a knee bends with -X, an elbow with +X.
// Hands are placed with the two-bone solver in the chest's frame, so the rifle grip follows the
// torso; each sample is then settled so its lowest point touches the ground.
#include "content/animation/PoseLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/animation/HumanoidRig.h"
#include "engine/animation/TwoBoneIK.h"

namespace content {
namespace {

using sl::HumanBone;
using sl::HumanoidRig;
using sl::Pose;
using sl::PoseClip;
using sl::TwoBoneIK;

using B = HumanBone;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
float mixf(float a, float b, float w) { return a + (b - a) * w; }
glm::vec3 mixv(const glm::vec3& a, const glm::vec3& b, float w) { return a + (b - a) * w; }
glm::quat axisAngle(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Hand orientations in the chest's frame: the right hand round the pistol grip, fingers forward
// and down; the left under the handguard, palm up.
const glm::quat kGripRight = axisAngle(70.0f, {1, 0, 0});
const glm::quat kGripLeft = axisAngle(80.0f, {1, 0, 0}) * axisAngle(90.0f, {0, 1, 0});
// Elbow hints in the chest's frame: the right elbow out to the side, the left down and in.
const glm::vec3 kRightElbow(0.55f, -0.10f, 0.15f);
const glm::vec3 kLeftElbow(-0.40f, -0.30f, -0.05f);

// Where the hands hold the rifle, in the chest's frame (chest joint at the origin, shoulders at
// (±0.18, 0.19, 0)).
struct Grip {
  glm::vec3 right;
  glm::vec3 left;
};
const Grip kLowReady{{0.14f, -0.20f, -0.20f}, {-0.02f, -0.10f, -0.38f}};
const Grip kShoulder{{0.12f, 0.07f, -0.22f}, {0.02f, 0.10f, -0.46f}};
const Grip kPort{{0.12f, -0.10f, -0.22f}, {-0.10f, 0.05f, -0.30f}};
const Grip kCrouchHold{{0.14f, -0.16f, -0.24f}, {-0.02f, -0.04f, -0.40f}};

// Puts one hand on a point of the chest's frame with the given orientation, bending the elbow
// toward the hint, by setting the arm's upper, lower and hand rotations.
void reachArm(Pose& p, bool right, const glm::vec3& target, const glm::vec3& hint, const glm::quat& handRotation) {
  const B shoulder = right ? B::RightShoulder : B::LeftShoulder;
  const B upper = right ? B::RightUpperArm : B::LeftUpperArm;
  const B lower = right ? B::RightLowerArm : B::LeftLowerArm;
  const B hand = right ? B::RightHand : B::LeftHand;
  const glm::quat shoulderRot = p[shoulder];
  const glm::vec3 a = HumanoidRig::restOffset(shoulder) + shoulderRot * HumanoidRig::restOffset(upper);
  const glm::vec3 b = a + shoulderRot * HumanoidRig::restOffset(lower);
  const glm::vec3 c = b + shoulderRot * HumanoidRig::restOffset(hand);
  const TwoBoneIK::Solution s = TwoBoneIK::solve(a, b, c, target, hint);
  const glm::quat upperWorld = s.rootDelta * shoulderRot;
  const glm::quat lowerWorld = s.midDelta * upperWorld;
  p[upper] = glm::inverse(shoulderRot) * upperWorld;
  p[lower] = glm::inverse(upperWorld) * lowerWorld;
  p[hand] = glm::inverse(lowerWorld) * handRotation;
}

void holdRifle(Pose& p, const Grip& g) {
  reachArm(p, true, g.right, kRightElbow, kGripRight);
  reachArm(p, false, g.left, kLeftElbow, kGripLeft);
}

void leg(Pose& p, bool left, float hip, float knee, float foot, float hipRoll = 0.0f) {
  p.set(left ? B::LeftUpperLeg : B::RightUpperLeg, hip, 0.0f, hipRoll);
  p.set(left ? B::LeftLowerLeg : B::RightLowerLeg, knee);
  p.set(left ? B::LeftFoot : B::RightFoot, foot, 0.0f, -hipRoll);
}

// Lowers or raises the hips so the body's lowest point rests on the ground; with `anchorFeet`
// also slides them so the feet stay where they stood (a fall pivots about the feet).
void settle(Pose& p, bool anchorFeet = false) {
  HumanoidRig::Frame f = HumanoidRig::solve(p);
  if (anchorFeet) {
    const glm::vec3 feet = (f.position(B::LeftFoot) + f.position(B::RightFoot)) * 0.5f;
    p.hipsOffset.x -= feet.x;
    p.hipsOffset.z -= feet.z;
  }
  p.hipsOffset.y -= HumanoidRig::lowestPoint(f);
}

// One leg of a gait at phase `phase`: the thigh swings sinusoidally, the knee bends while the leg
// swings forward (cos > 0), the foot stays roughly level.
void gaitLeg(Pose& p, bool left, float phase, float swing, float kneeBend, float lean) {
  const float hip = lean + swing * std::sin(phase);
  const float c = std::max(0.0f, std::cos(phase));
  const float knee = -(6.0f + kneeBend * c * c);
  const float foot = -0.6f * (hip + knee) - 8.0f * std::max(0.0f, -std::sin(phase)) * (1.0f - c);
  leg(p, left, hip, knee, foot);
}

// ---- the poses the clips are made of

Pose standing(float breath) {
  Pose p;
  p.set(B::Spine, -2.0f + 0.8f * breath);
  p.set(B::Chest, 0.6f * breath);
  p.set(B::Head, 2.0f);
  leg(p, true, 2.0f, -4.0f, 2.0f, -4.0f);
  leg(p, false, 2.0f, -4.0f, 2.0f, 4.0f);
  holdRifle(p, kLowReady);
  return p;
}

Pose kneeling(float breath) {
  Pose p;
  p.set(B::Spine, -15.0f + 0.8f * breath);
  p.set(B::Chest, -5.0f + 0.6f * breath);
  p.set(B::Neck, 5.0f);
  p.set(B::Head, 12.0f);
  // Left foot planted ahead (thigh level, shin upright); right knee and instep on the ground.
  leg(p, true, 90.0f, -90.0f, 0.0f, -8.0f);
  leg(p, false, 10.0f, -100.0f, -90.0f, 4.0f);
  holdRifle(p, kCrouchHold);
  return p;
}

Pose aiming(float sway) {
  Pose p;
  p.set(B::Spine, -4.0f + 0.5f * sway, 0.6f * sway);
  p.set(B::Chest, -2.0f);
  p.set(B::Neck, -2.0f);
  p.set(B::Head, -6.0f, -3.0f);
  leg(p, true, 12.0f, -8.0f, -4.0f, -5.0f);
  leg(p, false, -10.0f, -5.0f, 15.0f, 5.0f);
  holdRifle(p, kShoulder);
  return p;
}

// Knees drawn to the chest, head tucked, hands at the shins.
Pose tucked() {
  Pose p;
  p.set(B::Spine, -35.0f);
  p.set(B::Chest, -25.0f);
  p.set(B::Neck, -20.0f);
  p.set(B::Head, -35.0f);
  leg(p, true, 125.0f, -145.0f, 20.0f, -6.0f);
  leg(p, false, 125.0f, -145.0f, 20.0f, 6.0f);
  reachArm(p, true, {0.16f, -0.30f, -0.30f}, {0.6f, 0.0f, 0.0f}, kGripRight);
  reachArm(p, false, {-0.16f, -0.30f, -0.30f}, {-0.6f, 0.0f, 0.0f}, kGripLeft);
  return p;
}

// Hand and torso key frames for the one-shot clips, eased between neighbours.
struct Key {
  float t;
  glm::vec3 right;
  glm::vec3 left;
  float spinePitch;
  float spineYaw;
  float headPitch;
};

Key sampleKeys(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().t) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].t) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float w = smooth(a.t, b.t, t);
    return {t,
            mixv(a.right, b.right, w),
            mixv(a.left, b.left, w),
            mixf(a.spinePitch, b.spinePitch, w),
            mixf(a.spineYaw, b.spineYaw, w),
            mixf(a.headPitch, b.headPitch, w)};
  }
  return keys.back();
}

// A fall: the whole body tips about the feet by `angle` (quat about `axis`), accelerating until
// it hits the ground at 60% and bouncing once; the limbs go limp into `lying`.
Pose fall(float t, const glm::vec3& axis, const Pose& lying) {
  const float impact = 0.6f;
  float tip = t < impact ? (t / impact) * (t / impact) : 1.0f;
  if (t > impact && t < impact + 0.2f) tip -= 0.06f * std::sin(kPi * (t - impact) / 0.2f);
  Pose p = Pose::blend(standing(0.0f), lying, smooth(0.0f, 0.7f, t));
  // Knees buckle on the way down.
  const float buckle = 35.0f * std::sin(kPi * std::min(1.0f, t / impact));
  p[B::LeftLowerLeg] = p[B::LeftLowerLeg] * axisAngle(-buckle, {1, 0, 0});
  p[B::RightLowerLeg] = p[B::RightLowerLeg] * axisAngle(-buckle, {1, 0, 0});
  p[B::Hips] = axisAngle(90.0f * tip, axis) * p[B::Hips];
  settle(p, true);
  return p;
}

Pose lyingOnBack() {
  Pose p;
  p.set(B::Spine, 3.0f);
  p.set(B::Head, 10.0f, 25.0f);
  p.set(B::LeftUpperArm, 10.0f, 0.0f, -75.0f);
  p.set(B::RightUpperArm, 10.0f, 0.0f, 70.0f);
  p.set(B::LeftLowerArm, 15.0f);
  p.set(B::RightLowerArm, 25.0f);
  leg(p, true, 8.0f, -12.0f, 20.0f, -10.0f);
  leg(p, false, 4.0f, -6.0f, 20.0f, 14.0f);
  return p;
}

Pose lyingOnFace() {
  Pose p;
  p.set(B::Head, 0.0f, 75.0f);
  p.set(B::RightUpperArm, 180.0f, 0.0f, 30.0f);
  p.set(B::LeftUpperArm, 10.0f, 0.0f, -15.0f);
  leg(p, true, 2.0f, -15.0f, -40.0f, -8.0f);
  leg(p, false, 0.0f, -5.0f, -40.0f, 10.0f);
  return p;
}

Pose lyingOnSide() {
  Pose p;
  p.set(B::Spine, 0.0f, 0.0f, -5.0f);
  p.set(B::Head, 0.0f, 0.0f, -20.0f);
  p.set(B::RightUpperArm, 70.0f);
  p.set(B::RightLowerArm, 40.0f);
  p.set(B::LeftUpperArm, 30.0f, 0.0f, -10.0f);
  p.set(B::LeftLowerArm, 30.0f);
  leg(p, true, 30.0f, -40.0f, 10.0f);
  leg(p, false, 45.0f, -70.0f, 10.0f);
  return p;
}

}  // namespace

std::shared_ptr<const PoseClip> PoseLibrary::idle() {
  static const auto clip = PoseClip::make(
      "idle",
      [](float t) {
        Pose p = standing(std::sin(kTwoPi * t));
        p.hipsOffset.x = 0.01f * std::sin(kTwoPi * t);
        settle(p);
        return p;
      },
      3.0f, true);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::walk() {
  static const auto clip = PoseClip::make(
      "walk",
      [](float t) {
        const float phase = kTwoPi * t;
        Pose p;
        p.set(B::Hips, 0.0f, -5.0f * std::sin(phase), 2.0f * std::cos(phase));
        p.set(B::Spine, -4.0f);
        p.set(B::Chest, 0.0f, 5.0f * std::sin(phase));
        p.set(B::Head, 3.0f);
        gaitLeg(p, true, phase, 22.0f, 45.0f, 3.0f);
        gaitLeg(p, false, phase + kPi, 22.0f, 45.0f, 3.0f);
        Grip g = kLowReady;
        g.right.y += 0.01f * std::sin(2.0f * phase);
        g.left.y += 0.01f * std::sin(2.0f * phase);
        holdRifle(p, g);
        p.hipsOffset.x = -0.02f * std::cos(phase);
        settle(p);
        return p;
      },
      1.1f, true, glm::vec3(0.0f, 0.0f, -1.4f));
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::run() {
  static const auto clip = PoseClip::make(
      "run",
      [](float t) {
        const float phase = kTwoPi * t;
        Pose p;
        p.set(B::Hips, 0.0f, -8.0f * std::sin(phase));
        p.set(B::Spine, -12.0f);
        p.set(B::Chest, -4.0f, 7.0f * std::sin(phase));
        p.set(B::Neck, 6.0f);
        p.set(B::Head, 8.0f);
        gaitLeg(p, true, phase, 35.0f, 85.0f, 8.0f);
        gaitLeg(p, false, phase + kPi, 35.0f, 85.0f, 8.0f);
        Grip g = kPort;
        g.right.y += 0.02f * std::sin(2.0f * phase);
        g.left.y += 0.02f * std::sin(2.0f * phase);
        holdRifle(p, g);
        settle(p);
        // A short flight phase as each foot pushes off.
        p.hipsOffset.y += 0.04f * std::max(0.0f, std::sin(2.0f * phase));
        return p;
      },
      0.7f, true, glm::vec3(0.0f, 0.0f, -3.6f));
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::crouch() {
  static const auto clip = PoseClip::make(
      "crouch",
      [](float t) {
        Pose p = kneeling(std::sin(kTwoPi * t));
        settle(p);
        return p;
      },
      3.0f, true);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::aim() {
  static const auto clip = PoseClip::make(
      "aim",
      [](float t) {
        Pose p = aiming(std::sin(kTwoPi * t));
        settle(p);
        return p;
      },
      2.0f, true);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::fire() {
  static const auto clip = PoseClip::make(
      "fire",
      [](float t) {
        const float kick = (1.0f - t) * (1.0f - t) * (1.0f - t);
        Pose p = aiming(0.0f);
        p.set(B::Chest, -2.0f + 4.0f * kick);
        p.set(B::Head, -6.0f + 2.0f * kick, -3.0f);
        Grip g = kShoulder;
        g.right.z += 0.03f * kick;
        g.left.z += 0.03f * kick;
        holdRifle(p, g);
        settle(p);
        return p;
      },
      0.15f, true);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::reload() {
  static const std::vector<Key> keys = {
      {0.00f, {0.12f, 0.02f, -0.25f}, {0.00f, 0.02f, -0.42f}, -4.0f, 0.0f, -4.0f},
      {0.15f, {0.12f, 0.00f, -0.25f}, {0.06f, -0.05f, -0.30f}, -6.0f, -5.0f, -15.0f},  // magazine out
      {0.30f, {0.12f, 0.00f, -0.25f}, {-0.14f, -0.32f, -0.08f}, -6.0f, 5.0f, -15.0f},  // to the belt
      {0.50f, {0.12f, 0.00f, -0.25f}, {-0.05f, -0.12f, -0.25f}, -6.0f, 0.0f, -18.0f},  // fresh magazine
      {0.62f, {0.12f, 0.00f, -0.25f}, {0.06f, -0.04f, -0.30f}, -6.0f, -5.0f, -18.0f},  // seated
      {0.75f, {0.12f, 0.02f, -0.24f}, {0.12f, 0.06f, -0.18f}, -5.0f, -8.0f, -10.0f},   // charging handle
      {0.88f, {0.12f, 0.02f, -0.25f}, {0.00f, 0.02f, -0.42f}, -4.0f, 0.0f, -4.0f},
      {1.00f, {0.12f, 0.02f, -0.25f}, {0.00f, 0.02f, -0.42f}, -4.0f, 0.0f, -4.0f},
  };
  static const auto clip = PoseClip::make(
      "reload",
      [](float t) {
        const Key k = sampleKeys(keys, t);
        Pose p = standing(0.0f);
        p.set(B::Spine, k.spinePitch, k.spineYaw);
        p.set(B::Head, k.headPitch);
        reachArm(p, true, k.right, kRightElbow, kGripRight);
        reachArm(p, false, k.left, kLeftElbow, kGripLeft);
        settle(p);
        return p;
      },
      2.2f, false);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::throwGrenade() {
  static const std::vector<Key> keys = {
      {0.00f, {0.20f, -0.35f, -0.10f}, {-0.20f, -0.30f, -0.10f}, -2.0f, 0.0f, 2.0f},
      {0.30f, {0.25f, 0.35f, 0.25f}, {-0.15f, 0.25f, -0.45f}, 8.0f, -25.0f, 6.0f},        // wind-up
      {0.50f, {0.25f, 0.45f, -0.05f}, {-0.20f, 0.05f, -0.35f}, 0.0f, -5.0f, 2.0f},        // over the top
      {0.60f, {0.20f, 0.25f, -0.45f}, {-0.22f, -0.15f, -0.20f}, -10.0f, 15.0f, -2.0f},    // release
      {0.80f, {-0.05f, -0.25f, -0.40f}, {-0.22f, -0.30f, -0.05f}, -15.0f, 20.0f, -4.0f},  // follow-through
      {1.00f, {0.20f, -0.35f, -0.10f}, {-0.20f, -0.30f, -0.10f}, -2.0f, 0.0f, 2.0f},
  };
  static const auto clip = PoseClip::make(
      "throw",
      [](float t) {
        const Key k = sampleKeys(keys, t);
        Pose p = standing(0.0f);
        p.set(B::Spine, k.spinePitch, k.spineYaw);
        p.set(B::Head, k.headPitch, -0.6f * k.spineYaw);
        // Weight on the back foot during the wind-up, a step onto the left foot for the throw.
        const float step = smooth(0.3f, 0.6f, t) * (1.0f - smooth(0.85f, 1.0f, t));
        leg(p, true, 2.0f + 22.0f * step, -4.0f - 12.0f * step, 2.0f - 8.0f * step, -4.0f);
        leg(p, false, 2.0f - 12.0f * step, -4.0f - 10.0f * step, 2.0f + 18.0f * step, 4.0f);
        reachArm(p, true, k.right, kRightElbow, axisAngle(150.0f * smooth(0.2f, 0.6f, t), {1, 0, 0}));
        reachArm(p, false, k.left, kLeftElbow, kGripLeft);
        settle(p);
        return p;
      },
      1.3f, false);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::roll() {
  static const auto clip = PoseClip::make(
      "roll",
      [](float t) {
        Pose lean;
        lean.set(B::Spine, -20.0f);
        lean.set(B::Chest, -10.0f);
        leg(lean, true, 35.0f, -45.0f, 5.0f);
        leg(lean, false, 10.0f, -30.0f, 10.0f);
        holdRifle(lean, kPort);
        const Pose tuck = tucked();
        Pose p = Pose::blend(lean, tuck, smooth(0.0f, 0.2f, t));
        if (t > 0.75f) p = Pose::blend(tuck, kneeling(0.0f), smooth(0.75f, 1.0f, t));
        // The body turns once forward about the hips while tucked.
        p[B::Hips] = axisAngle(-360.0f * smooth(0.1f, 0.8f, t), {1, 0, 0}) * p[B::Hips];
        settle(p);
        return p;
      },
      1.0f, false, glm::vec3(0.0f, 0.0f, -2.0f));
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::deathBackward() {
  static const Pose lying = lyingOnBack();
  static const auto clip = PoseClip::make(
      "deathBackward",
      [](float t) {
        return fall(t, {1, 0, 0}, lying);
      },
      1.4f, false);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::deathForward() {
  static const Pose lying = lyingOnFace();
  static const auto clip = PoseClip::make(
      "deathForward",
      [](float t) {
        return fall(t, {-1, 0, 0}, lying);
      },
      1.4f, false);
  return clip;
}

std::shared_ptr<const PoseClip> PoseLibrary::deathSide() {
  static const Pose lying = lyingOnSide();
  static const auto clip = PoseClip::make(
      "deathSide",
      [](float t) {
        return fall(t, {0, 0, -1}, lying);
      },
      1.4f, false);
  return clip;
}

}  // namespace content
