// A Redis server of our own on a free loopback port with its own temp directory, for tests, the
// load tool and scripts: never a Redis that happens to be running.
#pragma once

#include <sys/types.h>

#include <string>

namespace board {

// A loopback TCP port that was free a moment ago.
int freeLoopbackPort();

class LocalRedis {
 public:
  // appendOnly: every write reaches the append-only file before its reply, so a restart keeps
  // everything that was answered.
  explicit LocalRedis(bool appendOnly = false, int port = 0);
  ~LocalRedis();
  LocalRedis(const LocalRedis&) = delete;
  LocalRedis& operator=(const LocalRedis&) = delete;

  // Starts it (again, on the same port and directory); false when it does not answer in time.
  bool start();
  // Stops it; `kill` ends it at once (SIGKILL) instead of a clean shutdown.
  void stop(bool kill = false);
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  const std::string& dir() const { return dir_; }

 private:
  bool appendOnly_;
  int port_;
  std::string dir_;
  pid_t pid_ = -1;
  bool started_ = false;  // once started, it keeps its port
};

// Whether a Redis server answers PING on the loopback port.
bool redisAnswers(int port);

}  // namespace board
