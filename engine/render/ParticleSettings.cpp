// Particle curves and gradients: values over a particle's life.
#include "engine/render/ParticleSettings.h"

#include <glm/common.hpp>

namespace sl {

// Both evaluators take the first key at or past t and blend linearly from the key before it,
// holding the end values outside the keyed range, so keys must be in ascending order.
float ParticleSettings::Curve::evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const float span = keys[i].x - keys[i - 1].x;
      // Keys that nearly coincide would divide by almost zero, so the later one wins; keys at 0.2
      // and 0.6 give f = 0.5 at t = 0.4.
      const float f = span > 1e-6f ? (t - keys[i - 1].x) / span : 1.0f;
      return glm::mix(keys[i - 1].y, keys[i].y, f);
    }
  }
  return keys.back().y;
}

glm::vec4 ParticleSettings::Gradient::evaluate(float t) const {
  if (keys.empty()) return glm::vec4(1.0f);
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
      return glm::mix(keys[i - 1].color, keys[i].color, f);
    }
  }
  return keys.back().color;
}

}  // namespace sl
