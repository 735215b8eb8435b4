// Frame pacing for windowed hosts.
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace sl {

double FramePacer::interval() const {
  // With vsync the display holds frames to its refresh; a cap only matters below it.
  double fps = vsync_ ? 0.0 : refreshRate_;
  if (frameCap_ > 0 && (fps <= 0.0 || frameCap_ < fps)) fps = frameCap_;
  if (vsync_ && fps >= refreshRate_) fps = 0.0;
  return fps > 0.0 ? 1.0 / fps : 0.0;
}

double FramePacer::waitAfter(double frameStart, double now) {
  const double step = interval();
  if (step <= 0.0) {
    nextFrame_ = -1.0;
    return 0.0;
  }
  if (nextFrame_ < 0.0 || frameStart - nextFrame_ > step) nextFrame_ = frameStart;
  nextFrame_ += step;
  return std::max(0.0, nextFrame_ - now);
}

}  // namespace sl
