#include "engine/platform/RenderScaler.h"

#include <algorithm>

namespace sl {

namespace {
// Over budget by more than this share shrinks the picture; under this share of it, with the
// picture shrunk, is time to spare.
constexpr double kTooSlow = 1.1;
constexpr double kSpare = 0.7;
constexpr int kLongestWait = 3600;
// A step down must make the frames at least this much faster to be kept, and one that is not
// kept holds the scale for this many frames.
constexpr double kWorthwhile = 0.95;
constexpr int kHoldFrames = 1800;
}  // namespace

void RenderScaler::stepUp() {
  scale_ = std::min(1.0f, scale_ + kStep);
  // Rounding on the way up lands on 1 exactly rather than just under it.
  if (scale_ > 1.0f - kStep * 0.5f) scale_ = 1.0f;
  comfortable_ = 0;
}

float RenderScaler::frameDone(double work, double budget) {
  if (budget <= 0.0) return scale_;
  frames_.push_back(work);
  if (static_cast<int>(frames_.size()) < kFramesJudged) return scale_;
  std::nth_element(frames_.begin(), frames_.begin() + kFramesJudged / 2, frames_.end());
  const double median = frames_[kFramesJudged / 2];
  frames_.clear();
  floorFrames_ = std::max(0, floorFrames_ - kFramesJudged);
  const float lowest = floorFrames_ > 0 ? std::max(min_, floor_) : min_;
  if (shrankLast_) {
    shrankLast_ = false;
    if (median > medianBefore_ * kWorthwhile) {
      stepUp();
      floor_ = scale_;
      floorFrames_ = kHoldFrames;
      return scale_;
    }
  }
  if (median > budget * kTooSlow && scale_ > lowest + kStep * 0.5f) {
    scale_ = std::max(lowest, scale_ - kStep);
    shrankLast_ = true;
    medianBefore_ = median;
    // A larger scale that has just proved too slow is tried again only after longer.
    if (grewLast_) waitToGrow_ = std::min(kLongestWait, waitToGrow_ * 2);
    grewLast_ = false;
    comfortable_ = 0;
  } else if (median < budget * kSpare && scale_ < 1.0f) {
    comfortable_ += kFramesJudged;
    if (comfortable_ >= waitToGrow_) {
      stepUp();
      grewLast_ = true;
    }
  } else {
    comfortable_ = 0;
    if (median <= budget * kTooSlow) grewLast_ = false;
  }
  return scale_;
}

}  // namespace sl
