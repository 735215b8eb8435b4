// The frame pacing of windowed hosts, on a simulated clock: frames of a given cost, a display
// that holds each present to its next refresh when vsync is on, and a sleep that only knows
// whole milliseconds. The frame rate it holds is counted over simulated seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseNames.h"
#include "engine/platform/FramePacer.h"

namespace sl {
namespace {

struct PaceCase {
  double refresh;  // Hz
  bool vsync;
  int cap;      // 0 = none
  double work;  // seconds one frame costs before it presents
  double expectedFps;
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, HoldsTheCappedRate) {
  const PaceCase c = GetParam();
  FramePacer pacer;
  pacer.setRefreshRate(c.refresh);
  pacer.setVsync(c.vsync);
  pacer.setFrameCap(c.cap);
  double t = 0.0;
  auto frame = [&] {
    const double start = t;
    t += c.work;
    if (c.vsync) t = std::ceil(t * c.refresh - 1e-9) / c.refresh;
    const double wait = pacer.waitAfter(start, t);
    EXPECT_GE(wait, 0.0);
    t += std::floor(wait * 1000.0) / 1000.0;  // the host sleeps in whole milliseconds
  };
  for (int i = 0; i < 30; ++i) frame();  // settle
  const double from = t;
  int frames = 0;
  while (t - from < 10.0) {
    frame();
    ++frames;
  }
  EXPECT_NEAR(frames / (t - from), c.expectedFps, c.expectedFps * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Caps, FramePacerTest,
                         ::testing::Values(PaceCase{60, false, 0, 0.004, 60},    // no vsync: the display's rate
                                           PaceCase{60, false, 30, 0.004, 30},   // a cap below it
                                           PaceCase{60, false, 120, 0.004, 60},  // a cap above it changes nothing
                                           PaceCase{60, true, 30, 0.004, 30},    // vsync and a cap at half the refresh
                                           PaceCase{120, true, 60, 0.002, 60},   // a 120 Hz phone held to 60
                                           PaceCase{120, true, 0, 0.002, 120},   // vsync alone
                                           PaceCase{144, false, 120, 0.001, 120},
                                           PaceCase{60, false, 30, 0.050,
                                                    20}),  // frames slower than the cap run as they come
                         [](const ::testing::TestParamInfo<PaceCase>& p) {
                           return casenames::number(p.param.refresh) + "Hz" + (p.param.vsync ? "_vsync" : "") + "_cap" +
                                  casenames::number(p.param.cap) + "_work" + casenames::number(p.param.work * 1000) +
                                  "ms";
                         });

TEST(FramePacerRecovery, AStallRestartsTheDeadlinesInsteadOfRushing) {
  FramePacer pacer;
  pacer.setRefreshRate(60);
  pacer.setFrameCap(30);
  EXPECT_NEAR(pacer.waitAfter(0.0, 0.004), 1.0 / 30 - 0.004, 1e-9);
  // The next frame stalls for half a second: no wait after it, and the one after waits a full
  // interval again rather than running a burst of catch-up frames.
  EXPECT_EQ(pacer.waitAfter(1.0 / 30, 0.6), 0.0);
  EXPECT_NEAR(pacer.waitAfter(0.6, 0.604), 1.0 / 30 - 0.004, 1e-9);
}

}  // namespace
}  // namespace sl
