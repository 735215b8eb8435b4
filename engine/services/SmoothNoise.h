// A smoothly varying random vector in [-1, 1]^3 over time, for camera shake and similar wobble.
//
// Each component is GLM's 2D simplex noise read along a straight line whose start the seed
// picks, so different seeds give unrelated curves and the same seed always gives the same one.
// Continuity: the noise is continuously differentiable in time, and each component changes by
// at most kMaxSlope × frequency × |dt| between two samples dt seconds apart, so a small step
// in time always gives a small step in value.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sl {

class SmoothNoise {
 public:
  // Bound on the rate of change of each component at frequency 1: the steepest slope of GLM's
  // 2D simplex noise is about 6.8, and this leaves a margin.
  static constexpr float kMaxSlope = 8.0f;

  explicit SmoothNoise(uint32_t seed = 1, float frequency = 1.0f);

  // The vector at time t in seconds: about `frequency` swings a second.
  glm::vec3 sample(double t) const;
  // Moves the noise's own clock by dt × speed and samples there. Changing the speed between
  // calls changes how fast the value wanders without making it jump.
  glm::vec3 advance(float dt, float speed = 1.0f);

  float frequency() const { return frequency_; }
  void setFrequency(float frequency) { frequency_ = frequency; }
  uint32_t seed() const { return seed_; }
  // The clock `advance` moves, in seconds of noise time.
  double clock() const { return clock_; }
  void setClock(double t) { clock_ = t; }

 private:
  uint32_t seed_;
  float frequency_;
  double clock_ = 0.0;
  std::array<glm::vec2, 3> origins_;
};

}  // namespace sl
