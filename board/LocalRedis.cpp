// Starting and stopping a private redis-server.
#include "board/LocalRedis.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "board/Process.h"

namespace board {

// Runs a redis-server as a child process in a temp directory made by the constructor. A free port
// is found by binding port 0 and reading back the kernel's choice, with 0 returned on failure.
// That port is released before the server takes it, so start launches the server, polls it with
// PING and tries another port if a first launch fails. The directory outlives stop, so a later
// start finds the same files; the destructor removes it.
int freeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(fd);
  return port;
}

bool redisAnswers(int port) {
  const timeval timeout{0, 200'000};
  redisContext* c = redisConnectWithTimeout("127.0.0.1", port, timeout);
  bool ok = false;
  if (c && !c->err) {
    redisSetTimeout(c, timeout);
    if (auto* r = static_cast<redisReply*>(redisCommand(c, "PING"))) {
      ok = r->type == REDIS_REPLY_STATUS && std::string(r->str, r->len) == "PONG";
      freeReplyObject(r);
    }
  }
  if (c) redisFree(c);
  return ok;
}

LocalRedis::LocalRedis(bool appendOnly, int port) : appendOnly_(appendOnly), port_(port) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sightline-redis-XXXXXX").string();
  if (mkdtemp(pattern.data())) dir_ = pattern;
}

LocalRedis::~LocalRedis() {
  // The server is killed and reaped first, so it cannot write into the directory while it is being
  // removed.
  stop(true);
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool LocalRedis::start() {
  if (pid_ > 0) return true;
  if (dir_.empty()) return false;
  for (int attempt = 0; attempt < 5; ++attempt) {
    // A port given to the constructor serves the first attempt only; until a start has succeeded,
    // each retry draws a fresh one. After that the port stays fixed across restarts.
    if (port_ == 0 || (!started_ && attempt > 0)) port_ = freeLoopbackPort();
    std::vector<std::string> argv{
        "/usr/bin/redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "", "--dir", dir_,
        "--daemonize",           "no"};
    if (appendOnly_) {
      for (const char* a : {"--appendonly", "yes", "--appendfsync", "always"}) argv.emplace_back(a);
    }
    pid_ = startProcess(argv, dir_ + "/redis.log");
    if (pid_ < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // processRunning ends the wait early when the server exits, for example because its port was
    // taken.
    while (std::chrono::steady_clock::now() < deadline && processRunning(pid_)) {
      if (redisAnswers(port_)) return started_ = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stopProcess(pid_, SIGKILL, 1);
    pid_ = -1;
  }
  return false;
}

void LocalRedis::stop(bool kill) {
  if (pid_ <= 0) return;
  stopProcess(pid_, kill ? SIGKILL : SIGTERM, 10);
  pid_ = -1;
}

}  // namespace board
