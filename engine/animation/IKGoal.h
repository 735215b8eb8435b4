// The limb ends inverse kinematics can place.
#pragma once

namespace sl {

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

inline constexpr int kIKGoalCount = 4;

}  // namespace sl
