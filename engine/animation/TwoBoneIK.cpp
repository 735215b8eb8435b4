// Two-bone solver.
#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Object.h"

namespace sl {
namespace {

// Any unit vector at right angles to `v`.
glm::vec3 anyPerpendicular(const glm::vec3& v) {
  const glm::vec3 axis = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, axis));
}

// The part of `v` at right angles to the unit vector `n`, normalised; zero when too short.
glm::vec3 perpendicularPart(const glm::vec3& v, const glm::vec3& n) {
  const glm::vec3 p = v - n * glm::dot(v, n);
  const float len = glm::length(p);
  return len > 1e-5f ? p / len : glm::vec3(0.0f);
}

glm::quat fromTo(const glm::vec3& from, const glm::vec3& to) {
  const float a = glm::length(from), b = glm::length(to);
  if (a < 1e-6f || b < 1e-6f) return glm::quat(1, 0, 0, 0);
  return glm::rotation(from / a, to / b);
}

}  // namespace

TwoBoneIK::Solution TwoBoneIK::solve(const glm::vec3& root, const glm::vec3& mid, const glm::vec3& end,
                                     const glm::vec3& target, const glm::vec3& hint) {
  Solution s;
  const float upper = glm::length(mid - root);
  const float lower = glm::length(end - mid);
  const glm::vec3 toTarget = target - root;
  const float distance = glm::length(toTarget);
  if (upper < 1e-6f || lower < 1e-6f) {
    s.midPosition = mid;
    s.endPosition = end;
    s.reached = false;
    return s;
  }
  const glm::vec3 dir = distance > 1e-6f ? toTarget / distance : glm::normalize(end - root);

  // Which side the middle joint bends to: the hint, else the present bend, else any side.
  glm::vec3 side = perpendicularPart(hint - root, dir);
  if (side == glm::vec3(0.0f)) side = perpendicularPart(mid - root, dir);
  if (side == glm::vec3(0.0f)) side = anyPerpendicular(dir);

  const float reach = upper + lower;
  const float shortest = std::abs(upper - lower);
  s.reached = distance <= reach + 1e-5f && distance + 1e-5f >= shortest;
  const float d = std::clamp(distance, shortest + 1e-5f, reach - 1e-6f);
  // Law of cosines: the angle at the root between the root-target line and the upper bone.
  const float cosRoot = std::clamp((upper * upper + d * d - lower * lower) / (2.0f * upper * d), -1.0f, 1.0f);
  const float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));
  s.midPosition = root + upper * (cosRoot * dir + sinRoot * side);
  s.endPosition = root + dir * d;

  s.rootDelta = fromTo(mid - root, s.midPosition - root);
  const glm::vec3 movedEnd = s.midPosition + s.rootDelta * (end - mid);
  s.midDelta = fromTo(movedEnd - s.midPosition, s.endPosition - s.midPosition);
  return s;
}

TwoBoneIK::Solution TwoBoneIK::apply(Object& root, Object& mid, const Object& end, const glm::vec3& target,
                                     const glm::vec3& hint, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  const glm::vec3 a = root.position(), b = mid.position(), c = end.position();
  if (w <= 0.0f) {
    Solution s;
    s.midPosition = b;
    s.endPosition = c;
    return s;
  }
  const Solution s = solve(a, b, c, c + (target - c) * w, hint);
  root.setRotation(s.rootDelta * root.rotation());
  mid.setRotation(s.midDelta * mid.rotation());
  return s;
}

}  // namespace sl
