// Child processes: a bounded run whose output is captured (a replay played back by the game), and
// long-running helpers (a Redis server, a service instance) started and stopped by id.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace board {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space for its shadow memory, so a sanitized
// build (whose children are sanitized too) runs them with no address-space limit.
inline constexpr size_t kDefaultChildMemoryBytes = 0;
#else
inline constexpr size_t kDefaultChildMemoryBytes = size_t{2} << 30;
#endif

struct ChildLimits {
  double wallSeconds = 30;                        // killed when it runs longer
  long cpuSeconds = 30;                           // RLIMIT_CPU: the kernel kills it past this
  size_t memoryBytes = kDefaultChildMemoryBytes;  // RLIMIT_AS; 0: none
  size_t fileBytes = size_t{1} << 20;             // RLIMIT_FSIZE: what it may write to files
  size_t outputBytes = size_t{64} << 10;          // standard output kept; beyond it the child is killed
};

struct ChildResult {
  bool started = false;
  bool timedOut = false;       // over the wall-clock limit, killed
  bool outputTooLong = false;  // over the output limit, killed
  int exitStatus = -1;         // when it exited
  int signal = 0;              // when a signal ended it (SIGXCPU, SIGKILL, ...)
  std::string output;          // its standard output
  bool exited() const { return exitStatus >= 0; }
};

// Runs argv[0] (a path) with argv and exactly env as its environment, standard input and error on
// /dev/null, standard output captured, in a process group of its own that is killed whole when a
// limit is passed. No descriptor of ours leaks into it.
ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const ChildLimits& limits);

// Starts argv[0] (a path) in a process group of its own with standard output and error appended
// to logFile; -1 when it cannot be started.
pid_t startProcess(const std::vector<std::string>& argv, const std::string& logFile);
// Sends sig to the process group of pid, waits up to waitSeconds for pid to end, then kills it;
// reaps it either way.
void stopProcess(pid_t pid, int sig, double waitSeconds);
// Whether pid (a child of ours) is still running.
bool processRunning(pid_t pid);

}  // namespace board
