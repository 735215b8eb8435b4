// Frame time and resident memory of a run.
#include "app/RunStats.h"

#include <algorithm>
#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "engine/core/Log.h"

namespace app {

// Measures the time between successive calls and, when the finished-level count rises, logs the
// mean and slowest frame with the resident memory, then zeroes the sums for the next stretch. The
// first call only sets the starting time, so no frame is counted before the second. last_ survives
// the reset, so time spent logging falls into the next stretch's first frame.
void RunStats::afterFrame(int levelsFinished) {
  const Clock::time_point now = Clock::now();
  if (started_) {
    const double seconds = std::chrono::duration<double>(now - last_).count();
    ++frames_;
    totalSeconds_ += seconds;
    slowestSeconds_ = std::max(slowestSeconds_, seconds);
  }
  started_ = true;
  last_ = now;
  if (levelsFinished <= levels_) return;
  levels_ = levelsFinished;
  char line[200];
  std::snprintf(line, sizeof line,
                "run stats: %d levels finished; %ld frames since the last, frame time mean %.3f ms, slowest %.2f ms; "
                "resident memory %.1f MB",
                levels_, frames_, frames_ ? totalSeconds_ * 1000.0 / static_cast<double>(frames_) : 0.0,
                slowestSeconds_ * 1000.0, static_cast<double>(residentBytes()) / (1024.0 * 1024.0));
  sl::log::info(line);
  frames_ = 0;
  totalSeconds_ = 0;
  slowestSeconds_ = 0;
}

long long residentBytes() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  // The second field of /proc/self/statm: resident pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%lld %lld", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  // statm counts pages, so 1000 resident pages of 4096 bytes come to 4096000 bytes.
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
#endif
}

}  // namespace app
