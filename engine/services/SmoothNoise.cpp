// Smooth noise from GLM's simplex noise on seeded, per-axis lines.
#include "engine/services/SmoothNoise.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>

namespace sl {
namespace {

// SplitMix64: spreads a small seed over all bits, so neighbouring seeds give distant lines.
uint64_t mix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A coordinate in [0, 256): far enough apart for unrelated curves, small enough that float
// precision stays fine for hours of noise time.
float coordinate(uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24) * 256.0f; }

}  // namespace

SmoothNoise::SmoothNoise(uint32_t seed, float frequency) : seed_(seed), frequency_(frequency) {
  uint64_t h = mix64(seed);
  for (glm::vec2& o : origins_) {
    const float x = coordinate(h = mix64(h));
    const float y = coordinate(h = mix64(h));
    o = glm::vec2(x, y);
  }
}

glm::vec3 SmoothNoise::sample(double t) const {
  const float along = static_cast<float>(t * frequency_);
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 p = origins_[static_cast<size_t>(i)] + glm::vec2(along, 0.0f);
    out[i] = std::clamp(glm::simplex(p), -1.0f, 1.0f);
  }
  return out;
}

glm::vec3 SmoothNoise::advance(float dt, float speed) {
  clock_ += static_cast<double>(dt) * speed;
  return sample(clock_);
}

}  // namespace sl
