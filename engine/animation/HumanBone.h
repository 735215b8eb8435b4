// The bones of a humanoid skeleton, their standard object names and their parent-first order.
#pragma once

#include <optional>
#include <string_view>

namespace sl {

// Every parent comes before its children, so one pass in this order walks the skeleton top down.
enum class HumanBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};

inline constexpr int kHumanBoneCount = 19;

constexpr int boneIndex(HumanBone b) { return static_cast<int>(b); }
constexpr HumanBone boneAt(int index) { return static_cast<HumanBone>(index); }

// The object name a bone carries: "Hips", "LeftUpperArm", ...
std::string_view humanBoneName(HumanBone bone);
// The bone with that object name, if it is one.
std::optional<HumanBone> humanBoneFromName(std::string_view name);

}  // namespace sl
