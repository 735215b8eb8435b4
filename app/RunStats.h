// Frame time and resident memory over a long run, written to the log once for every level that
// finishes, so a soak can tell whether either grows:
//   run stats: 20 levels finished; 2712 frames since the last, frame time mean 0.41 ms, slowest
//   3.10 ms; resident memory 183.2 MB
// Frame time is the real time from the end of one frame to the end of the next: the frame's
// own work when nothing paces the loop (headless). Nothing here feeds back into play.
#pragma once

#include <chrono>

namespace app {

class RunStats {
 public:
  // After each frame, with the count of levels finished so far.
  void afterFrame(int levelsFinished);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_{};
  bool started_ = false;
  int levels_ = 0;
  long frames_ = 0;
  double totalSeconds_ = 0;
  double slowestSeconds_ = 0;
};

// The process's resident memory in bytes, or 0 where it cannot be read.
long long residentBytes();

}  // namespace app
