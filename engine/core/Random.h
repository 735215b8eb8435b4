// The engine's seeded random numbers, so a headless run repeats exactly.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace sl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed) { gen_.seed(seed), seed_ = seed; }
  uint64_t seed() const { return seed_; }

  // Uniform in [min, max].
  float range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  glm::vec3 insideUnitSphere();
  glm::vec3 onUnitSphere();
  // The next raw draw, without drawing it: a fingerprint of the generator's state.
  uint64_t peek() const {
    std::mt19937_64 copy = gen_;
    return copy();
  }

 private:
  std::mt19937_64 gen_;
  uint64_t seed_ = 1;
};

}  // namespace sl
