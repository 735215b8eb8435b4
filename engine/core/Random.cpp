// Seeded random numbers. The distributions are written out so results do not differ between
// standard libraries.
#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sl {

float Random::range(float min, float max) {
  // 24 random bits give every float step in [0, 1].
  const double u = static_cast<double>(gen_() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (max - min) * u);
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(gen_() % span));
}

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p = insideUnitSphere();
    const float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace sl
