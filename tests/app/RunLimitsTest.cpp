// When a run stops and takes its picture.
#include <gtest/gtest.h>

#include "app/RunLimits.h"

namespace app {
namespace {

// Builds RunLimits from command-line words and asks, for a frame count and elapsed seconds,
// whether the run should stop or take its screenshot. The limits all come through parsed(), so the
// option parser is exercised too, and a parse failure is reported without ending the test. No game
// is run: the counts and times are simply passed in.
Options parsed(std::vector<std::string> args) {
  const ParseResult r = parseOptions(args);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.options;
}

TEST(RunLimitsTest, FramesAndSecondsEachEndTheRun) {
  const RunLimits frames(parsed({"--headless", "--frames", "10"}));
  // The two limits are independent: 100 seconds do not end a ten-frame run at frame 9, and frame
  // 10 ends it after 0.1 s.
  EXPECT_FALSE(frames.shouldStop(9, 100.0));
  EXPECT_TRUE(frames.shouldStop(10, 0.1));
  const RunLimits seconds(parsed({"--seconds", "2"}));
  EXPECT_FALSE(seconds.shouldStop(100000, 1.99));
  // Sixty frames of 1/60 s add up to a hair under 2 in floating point; that is 2 seconds.
  EXPECT_TRUE(seconds.shouldStop(120, 1.9999999));
}

TEST(RunLimitsTest, TheScreenshotIsTakenAtItsTimeOrWhenTheRunEndsSooner) {
  const RunLimits at(parsed({"--headless", "--screenshot", "x.png", "--at", "0.5"}));
  EXPECT_FALSE(at.screenshotDue(10, 0.4));
  EXPECT_TRUE(at.screenshotDue(30, 0.5));
  EXPECT_TRUE(at.shouldStop(30, 0.5));
  const RunLimits sooner(parsed({"--headless", "--screenshot", "x.png", "--at", "5", "--frames", "3"}));
  // Frame 3 is the last, so the picture is due at 0.05 s although 5 s were asked for.
  EXPECT_TRUE(sooner.screenshotDue(3, 0.05));
  const RunLimits none(parsed({"--headless", "--frames", "3"}));
  EXPECT_FALSE(none.screenshotDue(3, 10.0));
}

TEST(RunLimitsTest, AnOpenEndedHeadlessRunStopsWhenItsPlayIsFinishedOrAfterTheDefault) {
  RunLimits limits(parsed({"--headless", "--level", "2"}));
  EXPECT_FALSE(limits.shouldStop(RunLimits::kDefaultHeadlessFrames - 1, 0));
  EXPECT_TRUE(limits.shouldStop(RunLimits::kDefaultHeadlessFrames, 0)) << "no way to tell: the default";
  bool finished = false;
  // The lambda captures by reference, so setting finished below is seen without assigning
  // playFinished again.
  limits.playFinished = [&] { return finished; };
  EXPECT_FALSE(limits.shouldStop(100000, 1000.0));
  EXPECT_TRUE(limits.shouldStop(RunLimits::kMaxHeadlessFrames, 0.0)) << "a play that never finishes still ends";
  finished = true;
  EXPECT_TRUE(limits.shouldStop(1, 0.0));
}

TEST(RunLimitsTest, AWindowedRunWithoutLimitsGoesOnUntilTheWindowCloses) {
  const RunLimits limits(parsed({}));
  EXPECT_FALSE(limits.shouldStop(1000000, 1e6));
}

TEST(RunLimitsTest, AWindowedAutoplayEndsWhenItsLevelsAreFinishedAndNeverOnTheHeadlessLimits) {
  RunLimits limits(parsed({"--autoplay", "--levels", "1-2"}));
  bool finished = false;
  limits.playFinished = [&] { return finished; };
  EXPECT_FALSE(limits.shouldStop(RunLimits::kMaxHeadlessFrames * 2, 1e6))
      << "a person may watch for as long as it takes";
  finished = true;
  EXPECT_TRUE(limits.shouldStop(1, 0.0));
}

}  // namespace
}  // namespace app
