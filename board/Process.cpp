// Child processes through fork and exec. Between fork and exec a multi-threaded parent's child may
// only make async-signal-safe calls, so everything the child needs is prepared before the fork.
#include "board/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace board {
namespace {

using Clock = std::chrono::steady_clock;

// Runs children in process groups of their own, so one signal to the negative pid reaches a child
// and whatever it left in that group. runChild reads the output against a wall-clock deadline,
// kills the group when a limit is passed and reaps the child itself. startProcess returns at once
// and leaves the pid to the caller, who polls it with processRunning and ends it with stopProcess.
// The null-terminated arrays built here point into the caller's strings, which must stay alive and
// unchanged until exec.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// In the child: descriptors 0-2 set, every other one closed.
void closeTheRest() {
  // The fallback walks up to the descriptor limit, so this has to run before RLIMIT_NOFILE is
  // lowered, and after the dup2 calls, whose sources it closes.
  if (close_range(3, ~0u, 0) == 0) return;
  const long max = sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < (max > 0 ? max : 1024); ++fd) close(fd);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const ChildLimits& limits) {
  ChildResult result;
  if (argv.empty()) return result;
  std::vector<char*> args = pointers(argv);
  std::vector<char*> envp = pointers(env);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const rlim_t cpu = static_cast<rlim_t>(limits.cpuSeconds);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(devNull, 0);
    dup2(out[1], 1);
    dup2(devNull, 2);
    closeTheRest();
    // At the soft limit the kernel sends SIGXCPU and at the hard limit SIGKILL: with the default,
    // after 30 and 31 seconds of CPU time.
    setLimit(RLIMIT_CPU, cpu, cpu + 1);
    if (limits.memoryBytes > 0) setLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes);
    setLimit(RLIMIT_FSIZE, limits.fileBytes, limits.fileBytes);
    setLimit(RLIMIT_CORE, 0, 0);
    setLimit(RLIMIT_NOFILE, 256, 256);
    execve(args[0], args.data(), envp.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent. A failed exec is
    // therefore reported as started, with exit status 127.
    _exit(127);
  }
  // The parent's copy of the write end must go, or read would never see the end of output.
  close(out[1]);
  if (devNull >= 0) close(devNull);
  if (pid < 0) {
    close(out[0]);
    return result;
  }
  result.started = true;
  setpgid(pid, pid);  // also from here, so the group exists before any kill below
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.wallSeconds));
  bool killed = false;
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      result.timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of output: the child is ending
    // Exactly outputBytes is accepted; the chunk that would pass it is dropped whole, so output
    // never exceeds the limit.
    if (result.output.size() + static_cast<size_t>(n) > limits.outputBytes) {
      result.outputTooLong = true;
      break;
    }
    result.output.append(buf, static_cast<size_t>(n));
  }
  if (result.timedOut || result.outputTooLong) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    killed = true;
  }
  close(out[0]);
  // The child closed its output; it should end at once, but a child that closed standard output
  // and kept running is held to the same deadline.
  int status = 0;
  for (;;) {
    // After a SIGKILL the wait may block, since the child is bound to end; before one it polls, so
    // the deadline can still be enforced.
    const pid_t r = waitpid(pid, &status, killed ? 0 : WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) break;
    if (Clock::now() >= deadline) {
      result.timedOut = true;
      kill(-pid, SIGKILL);
      killed = true;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(-pid, SIGKILL);  // whatever it left behind in its group
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

pid_t startProcess(const std::vector<std::string>& argv, const std::string& logFile) {
  if (argv.empty()) return -1;
  std::vector<char*> args = pointers(argv);
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (log < 0 || devNull < 0) {
    if (log >= 0) close(log);
    if (devNull >= 0) close(devNull);
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(devNull, 0);
    dup2(log, 1);
    dup2(log, 2);
    closeTheRest();
    execv(args[0], args.data());
    _exit(127);
  }
  if (pid > 0) setpgid(pid, pid);
  close(log);
  close(devNull);
  // A positive pid only says that the fork worked: if exec fails, the child ends with 127 and
  // processRunning turns false.
  return pid;
}

void stopProcess(pid_t pid, int sig, double waitSeconds) {
  // Negating 0 or -1 below would signal our own process group or process 1.
  if (pid <= 0) return;
  kill(-pid, sig);
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(waitSeconds));
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // An error other than EINTR means there is no such child left to wait for, as when
    // processRunning has already reaped it.
    if (r == pid || (r < 0 && errno != EINTR)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(-pid, SIGKILL);
  waitFor(pid);
}

bool processRunning(pid_t pid) {
  int status = 0;
  // waitpid gives 0 only while the child runs. The first call after it ends reaps it and discards
  // its exit status.
  return pid > 0 && waitpid(pid, &status, WNOHANG) == 0;
}

}  // namespace board
