// Pose clip sampling.
#include "engine/animation/PoseClip.h"

#include <algorithm>
#include <cmath>

namespace sl {

// Brings the time into 0..1 and asks the sampler; with none, gives the rest pose.
Pose PoseClip::sample(float t) const {
  if (!sampler_) return Pose();
  if (loop_) {
    // Both 1.25 and -0.75 become 0.25, and 1.0 becomes 0.
    t -= std::floor(t);
  } else {
    t = std::clamp(t, 0.0f, 1.0f);
  }
  return sampler_(t);
}

}  // namespace sl
