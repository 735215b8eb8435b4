// sightline-board: the leaderboard service. See `sightline-board --help`.
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "board/BoardService.h"

namespace {

// Reads the options, checks that the game program can be run, and serves the board's HTTP
// interface until SIGINT or SIGTERM. The options fill one BoardConfig, from which the service is
// built and installed on the HTTP server. The order of the start matters: signals are blocked
// before threads are started, the socket is bound before the port file is written, and the stopper
// thread runs before the main thread blocks in the server's loop. Exit status 2 means a bad
// command line or a game program that cannot be run, 1 a failure to set up, and 0 a normal stop or
// --help.
const char* kUsage = R"(sightline-board: the Sightline leaderboard service (HTTP and JSON, data in Redis)

Usage: sightline-board [options]
  --bind ADDR             address to listen on (default 127.0.0.1)
  --port N                port to listen on; 0 picks a free one (default 8080)
  --port-file FILE        write the port listened on to FILE once listening
  --redis HOST:PORT       the Redis server (default 127.0.0.1:6379)
  --game EXE              the sightline program that plays replays back (default: the one beside
                          this program)
  --workers N             replays played back at once (default 4)
  --queue N               submissions waiting for a worker before 503 busy (default 64)
  --threads N             HTTP worker threads (default 32)
  --replay-seconds S      wall-clock limit of one playback (default 30; CPU limit the same)
  --temp DIR              where replays are written for playback (default: a new dir under /tmp)
  --address-limit N       sign-ins and writes per client address per minute (default 120)
  --player-limit N        writes per player per minute (default 30)
  --read-limit N          top-list and rank reads per client address per minute (default 600)
  --rate-window-ms N      length of a rate window (default 60000)
  --trust-forwarded-for   take the client address from X-Forwarded-For (behind a load balancer)
  --quiet                 no request log
  --help                  show this text
)";

constexpr int kBacklog = 1024;

// The whole text must be one decimal number. "80x" fails because parsing stops before the end, and
// a value too large for long fails through ec. A minus sign is accepted, so callers check the
// range themselves.
bool number(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

// Follows /proc/self/exe, so the result does not depend on the working directory: run as
// /opt/b/sightline-board, "sightline" gives /opt/b/sightline. If the link cannot be read, the bare
// name is returned.
std::string besideSelf(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? name : (self.parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
  board::BoardConfig config;
  config.verifier.gameExe = besideSelf("sightline");
  std::string bindAddress = "127.0.0.1";
  long port = 8080, threads = 32;
  std::string portFile;
  std::string temp;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value, so the loop's own step then goes past it. Call it once per option:
    // a second call would consume the next argument.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "sightline-board: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    // Both bounds are inclusive. It exits the process on a bad value, so the branches below can
    // use the result without a check.
    auto count = [&](long min, long max) {
      long n = 0;
      const std::string v = value();
      if (!number(v, n) || n < min || n > max) {
        std::cerr << "sightline-board: " << arg << " needs a whole number from " << min << " to " << max << '\n';
        std::exit(2);
      }
      return n;
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--bind") {
      bindAddress = value();
    } else if (arg == "--port") {
      port = count(0, 65535);
    } else if (arg == "--port-file") {
      portFile = value();
    } else if (arg == "--redis") {
      const std::string v = value();
      // Splits at the last colon, so a host that contains colons stays whole: "::1:6379" gives
      // host "::1" and port 6379.
      const size_t colon = v.rfind(':');
      long p = 0;
      if (colon == std::string::npos || !number(v.substr(colon + 1), p) || p < 1 || p > 65535) {
        std::cerr << "sightline-board: --redis needs HOST:PORT, not '" << v << "'\n";
        return 2;
      }
      config.redisHost = v.substr(0, colon);
      config.redisPort = static_cast<int>(p);
    } else if (arg == "--game") {
      config.verifier.gameExe = value();
    } else if (arg == "--workers") {
      config.verifier.workers = static_cast<size_t>(count(1, 256));
    } else if (arg == "--queue") {
      config.verifier.maxWaiting = static_cast<size_t>(count(0, 100000));
    } else if (arg == "--threads") {
      threads = count(1, 1024);
    } else if (arg == "--replay-seconds") {
      // One number sets both limits, which keeps the wall-clock and CPU allowances equal as the
      // usage text promises.
      const long s = count(1, 3600);
      config.verifier.limits.wallSeconds = static_cast<double>(s);
      config.verifier.limits.cpuSeconds = s;
    } else if (arg == "--temp") {
      temp = value();
    } else if (arg == "--address-limit") {
      config.addressLimit = count(1, 100'000'000);
    } else if (arg == "--player-limit") {
      config.playerLimit = count(1, 100'000'000);
    } else if (arg == "--read-limit") {
      config.readLimit = count(1, 100'000'000);
    } else if (arg == "--rate-window-ms") {
      config.rateWindowMs = count(10, 86'400'000);
    } else if (arg == "--trust-forwarded-for") {
      config.trustForwardedFor = true;
    } else if (arg == "--quiet") {
      config.quiet = true;
    } else {
      std::cerr << "sightline-board: unknown option '" << arg << "' (see sightline-board --help)\n";
      return 2;
    }
  }
  // Checked once at the start, after all options are read, so a wrong path stops the service here
  // and not at the first submitted replay.
  if (access(config.verifier.gameExe.c_str(), X_OK) != 0) {
    std::cerr << "sightline-board: cannot run the game program '" << config.verifier.gameExe << "' (see --game)\n";
    return 2;
  }
  bool ownTemp = false;
  if (temp.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sightline-board-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern must be a writable
    // buffer and holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
      std::cerr << "sightline-board: cannot create a temp directory\n";
      return 1;
    }
    temp = pattern;
    ownTemp = true;
  }
  config.verifier.tempDir = temp;

  // Termination signals are taken by one thread that stops the server; the rest never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A new thread inherits its creator's signal mask, so this must come before the server's pool
  // and the stopper are started. The signals must also be blocked for sigtimedwait to collect
  // them; otherwise their default action would end the process without the cleanup below.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up while an answer is being written would otherwise kill the whole
  // process; now the write just returns an error.
  signal(SIGPIPE, SIG_IGN);

  // Declared before the server, and so destroyed after it: the service outlives the server it is
  // installed on.
  board::BoardService service(config);
  httplib::Server server;
  // The library takes ownership of the pool returned here.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  service.install(server);
  // The library listens with a backlog of 5, too few for a burst of clients (the rest wait for a
  // SYN retry, a second later): the listening socket is kept to listen again with a longer one.
  int listening = -1;
  // This callback replaces the library's default one, so the defaults are applied by hand first.
  // It may run for more than one candidate address; the last socket seen is the one that was
  // bound.
  server.set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  int bound = 0;
  if (port == 0)
    bound = server.bind_to_any_port(bindAddress);
  else
    bound = server.bind_to_port(bindAddress, static_cast<int>(port)) ? static_cast<int>(port) : -1;
  // Both branches give the real port on success and -1 on failure, so with --port 0 the port
  // chosen by the system is what gets printed and written below.
  if (bound <= 0) {
    std::cerr << "sightline-board: cannot listen on " << bindAddress << ':' << port << '\n';
    return 1;
  }
  // It looks every so often whether the server ended by itself, so it never needs waking.
  std::atomic<bool> ended{false};
  // Calling listen again on a socket that already listens only changes its backlog.
  if (listening >= 0) listen(listening, kBacklog);
  std::thread stopper([&] {
    const timespec every{0, 200'000'000};
    while (!ended) {
      // Returns the signal number, or -1 after 200 ms without one, and then the loop looks at
      // ended again. A stop by the server itself is therefore noticed within about a fifth of a
      // second.
      if (sigtimedwait(&stopSignals, nullptr, &every) > 0) {
        server.stop();
        return;
      }
    }
  });
  if (!portFile.empty()) {
    // Written under another name and then renamed, so a program waiting for the port file never
    // reads it half written. The socket already listens by now, so a client may connect as soon as
    // the file appears.
    const std::string partial = portFile + ".part";
    if (FILE* f = std::fopen(partial.c_str(), "w")) {
      std::fprintf(f, "%d\n", bound);
      std::fclose(f);
      std::rename(partial.c_str(), portFile.c_str());
    }
  }
  std::cerr << "sightline-board: listening on " << bindAddress << ':' << bound << ", Redis at " << config.redisHost
            << ':' << config.redisPort << ", " << config.verifier.workers << " replay workers\n";
  // Blocks until the stopper calls stop or the server ends by itself.
  server.listen_after_bind();
  // Must be set before the join: if the server ended without a signal, the stopper would otherwise
  // loop for ever.
  ended = true;
  stopper.join();
  // Only a directory made here is removed; one named with --temp belongs to the user and is left
  // in place.
  if (ownTemp) {
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }
  std::cerr << "sightline-board: stopped\n";
  return 0;
}
