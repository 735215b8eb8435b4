// The analytic two-bone limb solver (upper arm, forearm, hand; or thigh, shin, foot): law of
// cosines for the middle joint's bend, with a hint point that chooses the plane of the bend.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sl {

class Object;

class TwoBoneIK {
 public:
  struct Solution {
    // Applied on the left of the root's world rotation.
    glm::quat rootDelta{1.0f, 0.0f, 0.0f, 0.0f};
    // Applied on the left of the middle joint's world rotation after rootDelta.
    glm::quat midDelta{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 midPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    // False when the target lies beyond the limb's length: the limb is then straight, toward it.
    bool reached = true;
  };

  // Joint positions of root, middle and end and the goal, all in one space. The middle joint bends
  // toward `hint` (a point, e.g. behind the elbow); when the hint lies on the root-target line the
  // current bend is kept, and for a straight limb a side axis is chosen.
  static Solution solve(const glm::vec3& root, const glm::vec3& mid, const glm::vec3& end, const glm::vec3& target,
                        const glm::vec3& hint);

  // Solves for world positions and turns the bone objects: the end moves toward the target by
  // `weight` (0: untouched, 1: on the target). Returns the solution it applied.
  static Solution apply(Object& root, Object& mid, const Object& end, const glm::vec3& target, const glm::vec3& hint,
                        float weight);
};

}  // namespace sl
