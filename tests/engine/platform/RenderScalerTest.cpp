// The adaptive render scale, on simulated frames whose cost is a part that does not depend on the
// pixels plus a part that grows with the pixels drawn (the scale squared), against a 60 fps budget.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/RenderScaler.h"

namespace sl {
namespace {

constexpr double kBudget = 1.0 / 60.0;

struct Played {
  int shrunkFrames = 0;  // frames drawn below full scale
  int changes = 0;       // times the scale moved
  float lastScale = 1.0f;
};

// `cost(frame, scale)` is what a frame takes, in seconds.
Played play(RenderScaler& scaler, int frames, const std::function<double(int, float)>& cost) {
  Played r;
  for (int i = 0; i < frames; ++i) {
    const float before = scaler.scale();
    const float after = scaler.frameDone(cost(i, before), kBudget);
    if (after != before) ++r.changes;
    if (after < 1.0f) ++r.shrunkFrames;
    r.lastScale = after;
  }
  return r;
}

double pixelsAndFixed(double fixedMs, double pixelsMs, float scale) {
  return (fixedMs + pixelsMs * scale * scale) / 1000.0;
}

TEST(RenderScalerTest, ShrinksAsFarAsTheBudgetNeedsAndSettles) {
  // 24 ms at full scale, two thirds of it pixels: 80 % (18.2 ms) is within the budget's margin.
  RenderScaler scaler;
  const auto cost = [](int, float s) { return pixelsAndFixed(8.0, 16.0, s); };
  play(scaler, 600, cost);
  EXPECT_NEAR(scaler.scale(), 0.8f, 0.01f);
  const Played later = play(scaler, 6000, cost);
  EXPECT_EQ(later.changes, 0) << "the scale keeps moving";
}

TEST(RenderScalerTest, KeepsFullScaleWhenPixelsAreNotTheCost) {
  // 22 ms, of which 2 ms pixels: a smaller picture would be blurrier and hardly faster.
  RenderScaler scaler;
  const Played r = play(scaler, 20000, [](int, float s) { return pixelsAndFixed(20.0, 2.0, s); });
  EXPECT_FLOAT_EQ(r.lastScale, 1.0f);
  EXPECT_LT(r.shrunkFrames, 20000 / 20) << "tried a smaller picture too often";
}

TEST(RenderScalerTest, IgnoresStallsAndComesBackAfterAHeavyStretch) {
  RenderScaler scaler;
  // Fast frames with a long stall every 20th (a shader compiled, a level loaded).
  Played r = play(scaler, 3000, [](int i, float s) { return i % 20 == 0 ? 0.3 : pixelsAndFixed(3.0, 4.0, s); });
  EXPECT_EQ(r.changes, 0);
  // A heavy fight shrinks the picture; once it is over the picture grows back to full.
  r = play(scaler, 600, [](int, float s) { return pixelsAndFixed(6.0, 20.0, s); });
  EXPECT_LT(r.lastScale, 1.0f);
  r = play(scaler, 3000, [](int, float s) { return pixelsAndFixed(3.0, 4.0, s); });
  EXPECT_FLOAT_EQ(r.lastScale, 1.0f);
}

TEST(RenderScalerTest, NeverBelowItsFloor) {
  RenderScaler scaler(0.5f);
  const Played r = play(scaler, 6000, [](int, float s) { return pixelsAndFixed(2.0, 200.0, s); });
  EXPECT_FLOAT_EQ(r.lastScale, 0.5f);
}

}  // namespace
}  // namespace sl
