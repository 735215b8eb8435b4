// Names of the humanoid bones.
#include "engine/animation/HumanBone.h"

#include <array>

namespace sl {
namespace {
// Maps humanoid bones to their object names and back through one table indexed by the enum's
// value, so its entries must stay in enum order.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",          "LeftShoulder", "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot",
};
}  // namespace

std::string_view humanBoneName(HumanBone bone) { return kNames[static_cast<size_t>(boneIndex(bone))]; }

// A linear scan with exact, case-sensitive matching; an empty or unknown name gives nullopt.
std::optional<HumanBone> humanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return boneAt(i);
  return std::nullopt;
}

}  // namespace sl
