// Pose blending.
#include "engine/animation/Pose.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace sl {

// Sets single bones from Euler degrees, returning the pose so calls can be chained, and blends
// whole poses.
Pose& Pose::set(HumanBone b, float pitchX, float yawY, float rollZ) {
  (*this)[b] = eulerToQuat(glm::vec3(pitchX, yawY, rollZ));
  return *this;
}

Pose Pose::blend(const Pose& a, const Pose& b, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  // Weights at or beyond either end return an exact copy, with no interpolation rounding.
  if (w <= 0.0f) return a;
  if (w >= 1.0f) return b;
  Pose out;
  // glm::slerp takes the shorter arc between the two rotations.
  for (size_t i = 0; i < out.rotations.size(); ++i) out.rotations[i] = glm::slerp(a.rotations[i], b.rotations[i], w);
  out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * w;
  return out;
}

}  // namespace sl
