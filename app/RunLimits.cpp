// Run limits.
#include "app/RunLimits.h"

#include <algorithm>

namespace app {
namespace {
// Frame times add up in floating point; a hair under the mark still counts as reaching it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RunLimits::RunLimits(const Options& options) : options_(options) {}

bool RunLimits::screenshotDue(long frames, double seconds) const {
  if (options_.screenshot.empty()) return false;
  if (seconds + kTimeSlack >= options_.screenshotAt) return true;
  // A run that ends earlier for another reason still leaves its picture.
  if (options_.frames && frames >= *options_.frames) return true;
  if (options_.seconds && seconds + kTimeSlack >= *options_.seconds) return true;
  return false;
}

bool RunLimits::shouldStop(long frames, double seconds) const {
  if (screenshotDue(frames, seconds)) return true;
  if (options_.frames && frames >= *options_.frames) return true;
  if (options_.seconds && seconds + kTimeSlack >= *options_.seconds) return true;
  const bool openEnded = !options_.frames && !options_.seconds && options_.screenshot.empty();
  if (!openEnded) return false;
  if (playFinished)
    return playFinished() || (options_.headless && frames >= kMaxHeadlessFrames * std::max(1, levelsAsked));
  return options_.headless && frames >= kDefaultHeadlessFrames;
}

}  // namespace app
