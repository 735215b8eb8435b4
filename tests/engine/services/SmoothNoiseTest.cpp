// Smooth noise: bounded, continuous in time, repeatable per seed and different between seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/services/SmoothNoise.h"

namespace sl {
namespace {

// Samples the noise at fine time steps and checks that no component changes between neighbours by
// more than kMaxSlope times frequency times the step. Taking the largest component difference
// makes one bound serve all three axes. Other tests compare seeds and axes by their average
// difference, and drive advance() at changing speeds.
float maxComponentStep(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.x, d.y, d.z});
}

TEST(SmoothNoiseTest, StaysInRangeAndMovesOnlyALittleForASmallStep) {
  for (float frequency : {0.5f, 1.0f, 4.0f}) {
    for (uint32_t seed : {1u, 2u, 99u}) {
      SmoothNoise n(seed, frequency);
      const double dt = 1.0 / 240.0;
      // The extremes start at the opposite ends of the range, so the samples themselves must pull
      // them apart.
      glm::vec3 prev = n.sample(0.0), lo(1.0f), hi(-1.0f);
      float worst = 0.0f;
      for (int i = 1; i <= 240 * 60; ++i) {
        const glm::vec3 v = n.sample(i * dt);
        worst = std::max(worst, maxComponentStep(v, prev));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
        prev = v;
      }
      EXPECT_LE(worst, SmoothNoise::kMaxSlope * frequency * static_cast<float>(dt))
          << "seed " << seed << " frequency " << frequency;
      EXPECT_GE(lo.x, -1.0f);
      EXPECT_LE(hi.x, 1.0f);
      // Over a minute it really wanders on every axis, not just jitter around a point.
      for (int a = 0; a < 3; ++a) EXPECT_GT(hi[a] - lo[a], 1.0f) << "axis " << a;
    }
  }
}

TEST(SmoothNoiseTest, RepeatsForASeedAndDiffersBetweenSeedsAndAxes) {
  SmoothNoise a(7), b(7), c(8);
  double seedDiff = 0, axisDiff = 0;
  const int n = 2000;
  for (int i = 0; i < n; ++i) {
    const double t = i * 0.05;
    EXPECT_EQ(a.sample(t), b.sample(t));
    seedDiff += maxComponentStep(a.sample(t), c.sample(t));
    const glm::vec3 v = a.sample(t);
    // Two axis pairs are added per sample, hence the division by 2 * n below.
    axisDiff += std::fabs(v.x - v.y) + std::fabs(v.y - v.z);
  }
  EXPECT_GT(seedDiff / n, 0.2);
  EXPECT_GT(axisDiff / (2 * n), 0.2);
}

TEST(SmoothNoiseTest, AdvanceStaysContinuousWhenTheSpeedChanges) {
  SmoothNoise n(3);
  const float dt = 1.0f / 60.0f;
  glm::vec3 prev = n.advance(0.0f, 0.1f);
  float worst = 0.0f;
  for (int i = 0; i < 600; ++i) {
    const float speed = (i / 60) % 2 == 0 ? 0.1f : 0.5f;  // a shake kicked up and easing back
    const glm::vec3 v = n.advance(dt, speed);
    worst = std::max(worst, maxComponentStep(v, prev));
    prev = v;
  }
  EXPECT_LE(worst, SmoothNoise::kMaxSlope * 0.5f * dt);
  // The speed switches every 60 steps, one second, so ten seconds hold five of each: 0.5 + 2.5 =
  // 3.
  EXPECT_NEAR(n.clock(), 5 * 0.1 + 5 * 0.5, 1e-3);
}

}  // namespace
}  // namespace sl
