// A half-line from an origin along a unit direction: what a camera casts through a screen point.
#pragma once

#include <glm/vec3.hpp>

namespace sl {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};
  glm::vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace sl
