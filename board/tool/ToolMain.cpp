// sightline-board-tool: a small client of the leaderboard service.
//   submit  signs in, submits the completed levels of a recorded run with its replay, retrying
//           while the service or its store is down, and prints the player's rank
//   load    the load and fault test: many concurrent clients on two service instances sharing
//           one Redis, with Redis and an instance killed mid-test; checks that no accepted score
//           is lost or counted twice and prints throughput and rank-read latency
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/Crypto.h"
#include "board/LocalRedis.h"
#include "board/Process.h"
#include "board/Redis.h"
#include "board/Verifier.h"
#include "game/meta/CareerScore.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// nlohmann's json may throw even when default-made; in this tool a throw ends the run, as it should.
struct Answer {    // NOLINT(bugprone-exception-escape)
  int status = 0;  // 0: no answer (the connection failed)
  // Null when there was no answer, and a discarded value when the reply was not JSON. Check
  // status, or is_object, before reading fields.
  json body;
};

// One request; the token, when given, goes only into the Authorization header.
Answer call(const std::string& url, const std::string& method, const std::string& path, const json* body = nullptr,
            const std::string& token = "") {
  // Each call opens its own connection, so the latencies the load test measures around it include
  // connecting. Nothing is shared between calls, and many threads may call at once.
  httplib::Client client(url);
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(60, 0);
  client.set_write_timeout(10, 0);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  // Any method other than GET is sent as a POST, and a POST without a body sends an empty JSON
  // object.
  httplib::Result r = method == "GET"
                          ? client.Get(path.c_str(), headers)
                          : client.Post(path.c_str(), headers, body ? body->dump() : "{}", "application/json");
  Answer a;
  // Status stays 0, which transient() counts as worth a retry.
  if (!r) return a;
  a.status = r->status;
  // With exceptions turned off, a reply that is not JSON still returns its status to the caller.
  a.body = json::parse(r->body, nullptr, false);
  return a;
}

// Whether an answer is worth trying again: no answer, the service or its store is down or busy.
bool transient(const Answer& a) { return a.status == 0 || a.status >= 500 || a.status == 429; }

// Calls until an answer that is not transient, or the deadline; urls are tried in turn, as a load
// balancer would send a retry to another instance.
Answer retrying(const std::vector<std::string>& urls, const std::string& method, const std::string& path,
                const json* body, const std::string& token, Clock::time_point deadline, int* retries = nullptr) {
  // The pause doubles up to a ceiling of one second: 0.05, 0.1, 0.2, 0.4, 0.8, then 1.0 from there
  // on.
  double wait = 0.05;
  for (size_t attempt = 0;; ++attempt) {
    // Needs at least one url. With two, the attempts alternate between them; with one, every retry
    // goes to the same instance.
    Answer a = call(urls[attempt % urls.size()], method, path, body, token);
    // The deadline is looked at after the call, so at least one request is made even when it has
    // already passed, and the caller then gets the last transient answer to report. A call begun
    // just before the deadline may end well after it.
    if (!transient(a) || Clock::now() >= deadline) return a;
    if (retries) ++*retries;
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    wait = std::min(1.0, wait * 2);
  }
}

// Binary mode keeps the replay's bytes as they are. A file that cannot be opened reads as empty,
// so a missing results file ends in submitCommand's message about no completed level.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The completed levels of result lines, as runs to submit with the given replay.
json runsFromResults(const std::string& results, const std::string& replayBase64) {
  json runs = json::array();
  std::istringstream lines(results);
  std::string line;
  while (std::getline(lines, line)) {
    // Lines that are not JSON objects are passed over, so result lines may be mixed with other
    // output of the game, as they can be in recordReplays.
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("outcome", "") != "complete") continue;
    // The claimed seconds come from the clock through the same function the verifier's side
    // declares. Every run carries the whole replay, even when several levels come from one
    // recording.
    runs.push_back({{"level", j["level"]},
                    {"stars", j["stars"]},
                    {"secondsLeft", board::secondsLeftOf(j["level"].get<int>(), j["clock"].get<double>())},
                    {"replay", replayBase64}});
  }
  return runs;
}

// Gives, for example, "503 busy: try later" for status 503 with error "busy" and message "try
// later". Fields the body lacks come out empty, and a body that is not an object leaves just the
// status.
std::string errorOf(const Answer& a) {
  if (a.status == 0) return "no answer";
  std::string s = std::to_string(a.status);
  if (a.body.is_object()) s += " " + a.body.value("error", "") + ": " + a.body.value("message", "");
  return s;
}

// Signs in, submits, then reads the rank, each step needing what the one before returned. Returns
// 2 for a missing option, 1 when a step fails and 0 when the rank was printed.
int submitCommand(const std::map<std::string, std::string>& o) {
  for (const char* need : {"url", "name", "replay", "results"})
    if (!o.count(need)) {
      std::cerr << "sightline-board-tool submit: --" << need << " is needed\n";
      return 2;
    }
  const std::string board = o.count("board") ? o.at("board") : "career";
  const double waitSeconds = o.count("wait") ? std::stod(o.at("wait")) : 60;
  // One deadline covers all three requests together, so time spent retrying the sign-in is taken
  // from the submission's share. The cast is needed because fractional seconds do not convert to
  // the clock's whole ticks by themselves.
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(waitSeconds));
  const std::vector<std::string> urls{o.at("url")};
  int retries = 0;

  const json signin{{"name", o.at("name")}};
  const Answer in = retrying(urls, "POST", "/v1/signin", &signin, "", deadline, &retries);
  if (in.status != 200) {
    std::cerr << "sign-in refused: " << errorOf(in) << '\n';
    return 1;
  }
  // The player id goes into the submission and the rank path; the token goes only into the header
  // of the submission.
  const std::string player = in.body["player"], token = in.body["token"];
  std::cout << "signed in as " << o.at("name") << " (player " << player << ")\n";

  const json runs = runsFromResults(readFile(o.at("results")), board::encodeBase64(readFile(o.at("replay"))));
  if (runs.empty()) {
    std::cerr << "no completed level in " << o.at("results") << '\n';
    return 1;
  }
  const json submission{{"player", player}, {"runs", runs}};
  // A retry sends the same submission again, also when an earlier try was stored and only its
  // answer was lost. This relies on the service not counting a repeated run twice, which the load
  // test checks.
  const Answer sent = retrying(urls, "POST", "/v1/boards/" + board + "/runs", &submission, token, deadline, &retries);
  if (sent.status != 200) {
    std::cerr << "submission refused: " << errorOf(sent) << '\n';
    return 1;
  }
  // The count also includes retries of the sign-in, since both calls add to the same variable.
  std::cout << "submitted " << sent.body["accepted"] << " runs: score " << sent.body["score"] << " (after " << retries
            << " retries)\n";
  const Answer rank = retrying(urls, "GET", "/v1/boards/" + board + "/rank/" + player, nullptr, "", deadline);
  if (rank.status != 200) {
    std::cerr << "rank read failed: " << errorOf(rank) << '\n';
    return 1;
  }
  // The name is taken out as a string because printing the JSON value itself would put quotes
  // around it.
  std::cout << "rank " << rank.body["rank"] << " on board " << board << ": " << rank.body["name"].get<std::string>()
            << " with score " << rank.body["score"] << '\n';
  return 0;
}

// ---- the load and fault test ----

// A recorded run of the bot: levels 1 to n in one replay, and the runs it completed.
struct Replay {  // NOLINT(bugprone-exception-escape): as Answer
  json runs;     // the submission's runs, each with the replay
};

// Six threads share the work through one counter and run the game as child processes. The result
// keeps the order of the indices but leaves out runs that failed, so it may hold fewer than count
// replays, or none.
std::vector<Replay> recordReplays(const std::string& game, const std::string& dir, int count) {
  std::vector<Replay> out(static_cast<size_t>(count));
  std::vector<bool> ok(static_cast<size_t>(count));
  std::atomic<int> next{0};
  std::mutex printMutex;
  std::vector<std::thread> pool;
  pool.reserve(6);
  for (int t = 0; t < 6; ++t)
    pool.emplace_back([&] {
      // The atomic increment hands each index to exactly one thread; a thread ends when it draws
      // an index of count or more.
      for (int i; (i = next++) < count;) {
        // Lengths cycle through 1, 2 and 3 levels: runs 0, 1 and 2 play levels 1-1, 1-2 and 1-3,
        // and run 3 starts over with 1-1.
        const int levels = 1 + i % 3;  // on a new profile only level 1 is open: play from there
        const std::string file = dir + "/run" + std::to_string(i) + ".rec";
        board::ChildLimits limits;
        limits.wallSeconds = 120;
        limits.cpuSeconds = 120;
        limits.fileBytes = size_t{64} << 20;  // the replay it records
        // Each run has its own seed, data directory and replay file, so games running at the same
        // time do not share a profile. The null OpenAL driver lets them run without a sound
        // device.
        const board::ChildResult r = board::runChild(
            {game, "--headless", "--verbose", "--autoplay=win", "--levels", "1-" + std::to_string(levels), "--seed",
             std::to_string(1000 + i), "--data-dir", dir + "/data" + std::to_string(i), "--record", file},
            {"HOME=" + dir, "ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin"}, limits);
        json runs = runsFromResults(r.output, board::encodeBase64(readFile(file)));
        // A run counts only when every level asked for was completed: one of levels 1-3 with two
        // complete results is reported and dropped.
        if (r.exitStatus != 0 || runs.size() != static_cast<size_t>(levels)) {
          std::lock_guard lock(printMutex);
          std::cout << "the bot's run " << i << " of levels 1-" << levels << " did not complete (exit " << r.exitStatus
                    << ", signal " << r.signal << (r.timedOut ? ", timed out" : "") << ")\n";
          continue;
        }
        Replay& rep = out[static_cast<size_t>(i)];
        rep.runs = std::move(runs);
        ok[static_cast<size_t>(i)] = true;
      }
    });
  for (auto& t : pool) t.join();
  std::vector<Replay> kept;
  for (size_t i = 0; i < out.size(); ++i)
    if (ok[i]) kept.push_back(std::move(out[i]));
  return kept;
}

// A service instance started by the load test, on a port it keeps across restarts.
struct Instance {
  // Kept so that start() can run the same command again after a kill. The port is part of it, so
  // the urls handed to the clients stay valid.
  std::vector<std::string> argv;
  std::string log;
  int port = 0;
  pid_t pid = -1;
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
  // Polls the health path every 20 ms for about ten seconds and gives up early when the process
  // has ended. It overwrites pid, so an earlier process must be stopped first.
  bool start() {
    pid = board::startProcess(argv, log);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline && board::processRunning(pid)) {
      if (call(url(), "GET", "/v1/health").status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

// Takes a copy because it sorts. It picks the nearest recorded value and does not interpolate: for
// 200 values and p = 0.99, 0.99 * 199 = 197.01 gives index 197. No values give 0.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1))));
  return v[i];
}

// Records replays, starts Redis and two instances, signs the clients in, runs three timed phases
// and then compares the board in Redis with what the clients were told was accepted. Setup
// failures return at once; failed checks from the phases on are counted, so the figures are still
// printed.
int loadCommand(const std::map<std::string, std::string>& o) {
  for (const char* need : {"game", "service"})
    if (!o.count(need)) {
      std::cerr << "sightline-board-tool load: --" << need << " is needed\n";
      return 2;
    }
  // Text that does not start with a number makes stoi throw, which main() reports before it exits
  // with 1.
  const auto number = [&](const char* name, int fallback) { return o.count(name) ? std::stoi(o.at(name)) : fallback; };
  const int clients = number("clients", 200), replayCount = number("replays", 24), rounds = number("rounds", 3);
  const int workers = number("workers", 4);
  const bool faults = !o.count("no-faults");
  // Starts running before the replays are recorded, so a slow recording leaves less time for
  // retries in the phases.
  const auto deadline = Clock::now() + std::chrono::seconds(number("seconds", 240));
  std::string pattern = (fs::temp_directory_path() / "sightline-load-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string dir = pattern;
  int failures = 0;
  // Counts a failure and carries on. The plain counter needs no lock: the fault thread uses it
  // only while the main thread waits for the clients, and is joined before the main thread checks
  // again.
  auto check = [&](bool ok, const std::string& what) {
    if (!ok) {
      ++failures;
      std::cout << "FAIL: " << what << '\n';
    }
  };

  std::cout << "recording " << replayCount << " replays with the bot..." << std::endl;
  const std::vector<Replay> replays = recordReplays(o.at("game"), dir, replayCount);
  if (replays.empty()) {
    std::cout << "FAIL: the bot recorded no completed run\n";
    return 1;
  }

  board::LocalRedis redis(true);
  if (!redis.start()) {
    std::cout << "FAIL: redis-server did not start\n";
    return 1;
  }
  std::vector<Instance> instances(2);
  for (size_t k = 0; k < instances.size(); ++k) {
    Instance& in = instances[k];
    // Chosen here and not with --port 0, because a restarted instance must come back on the same
    // port.
    in.port = board::freeLoopbackPort();
    in.log = dir + "/service" + std::to_string(k) + ".log";
    // All clients share one loopback address, so the rate limits and the queue are set to the
    // largest values the service accepts. A refusal then points at a real failure and not at
    // throttling. Each instance has its own temp directory.
    in.argv = {o.at("service"),
               "--port",
               std::to_string(in.port),
               "--redis",
               "127.0.0.1:" + std::to_string(redis.port()),
               "--game",
               o.at("game"),
               "--workers",
               std::to_string(workers),
               "--queue",
               "100000",
               "--threads",
               "64",
               "--quiet",
               "--address-limit",
               "100000000",
               "--player-limit",
               "100000000",
               "--read-limit",
               "100000000",
               "--temp",
               dir + "/work" + std::to_string(k)};
    if (!in.start()) {
      std::cout << "FAIL: service instance " << k << " did not start (log " << in.log << ")\n";
      return 1;
    }
  }
  std::vector<std::string> urls;
  urls.reserve(instances.size());
  for (const Instance& in : instances) urls.push_back(in.url());

  // Sign every client in.
  struct Client {
    std::string player, token;
    std::map<int, long> best;  // what the board must hold: level -> best value of accepted runs
  };
  std::vector<Client> players(static_cast<size_t>(clients));
  // Runs body(0) to body(n - 1), each in its own thread, and returns when all have ended. The
  // phases therefore do not overlap, and the references their bodies capture stay valid.
  auto parallel = [&](int n, const std::function<void(int)>& body) {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) threads.emplace_back(body, i);
    for (auto& t : threads) t.join();
  };
  std::atomic<int> refused{0};
  parallel(clients, [&](int i) {
    const json body{{"name", "load" + std::to_string(i)}};
    // Clients are spread over the instances by index. The list holds one url, so a sign-in is
    // retried on the same instance.
    const Answer a = retrying({urls[static_cast<size_t>(i) % urls.size()]}, "POST", "/v1/signin", &body, "", deadline);
    if (a.status != 200) {
      ++refused;
      return;
    }
    // Each thread writes only its own element, and the vector is not resized meanwhile, so no lock
    // is needed.
    players[static_cast<size_t>(i)].player = a.body["player"];
    players[static_cast<size_t>(i)].token = a.body["token"];
  });
  check(refused == 0, std::to_string(refused.load()) + " clients could not sign in");
  // Past this point refused is zero, so the same counter can serve for submissions alone.
  if (failures) return 1;

  std::mutex statsMutex;
  std::vector<double> rankLatencies;
  std::atomic<int> accepted{0}, retries{0}, failedReads{0};
  // Sends one replay's runs and, once accepted, notes what the board must now hold. The value of
  // first picks the instance tried first; retries alternate with the other one. It changes c.best
  // without a lock, so one client must not be used by two threads at once.
  auto submit = [&](Client& c, const Replay& r, size_t first) {
    const json body{{"player", c.player}, {"runs", r.runs}};
    std::vector<std::string> order{urls[first % urls.size()], urls[(first + 1) % urls.size()]};
    int tries = 0;
    // The retries are counted in a local int and added afterwards, because retrying() takes a
    // plain pointer and the total is shared by all threads.
    const Answer a = retrying(order, "POST", "/v1/boards/career/runs", &body, c.token, deadline, &tries);
    retries += tries;
    if (a.status != 200) {
      ++refused;
      std::lock_guard lock(statsMutex);
      std::cout << "FAIL: a verified run was refused: " << errorOf(a) << '\n';
      return;
    }
    ++accepted;
    for (const json& run : r.runs) {
      // A level not seen before starts at 0, and a worse run does not lower it: values of 700, 900
      // and 700 leave 700, 900 and 900.
      long& best = c.best[run["level"].get<int>()];
      best = std::max(best, static_cast<long>(CareerScore::points(
                                {run["level"].get<int>(), run["stars"].get<int>(), run["secondsLeft"].get<int>()})));
    }
  };

  // Phase 1: every distinct replay once, on a cold cache: the verification throughput.
  const int coldCount = std::min<int>(clients, static_cast<int>(replays.size()));
  // With 200 clients and 24 replays, the first 24 clients send one replay each, so no playback can
  // be answered from an earlier one.
  const auto coldStart = Clock::now();
  parallel(coldCount, [&](int i) {
    submit(players[static_cast<size_t>(i)], replays[static_cast<size_t>(i)], static_cast<size_t>(i));
  });
  const double coldSeconds = std::chrono::duration<double>(Clock::now() - coldStart).count();

  // Phase 2: every client submits `rounds` runs and reads its rank after each, while Redis and an
  // instance are killed and restarted.
  std::atomic<bool> running{true};
  // Counts finished rounds, whether or not their submission or read succeeded, so the faults are
  // reached even when requests fail.
  std::atomic<int> phaseDone{0};
  std::thread faulter([&] {
    if (!faults) return;
    // Waits until that many rounds are done or that many submissions of this phase are accepted,
    // whichever comes first. The coldCount is added because accepted already includes phase 1.
    auto waitFor = [&](int done) {
      while (running && phaseDone < done && accepted < coldCount + done)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // With 200 clients and 3 rounds, Redis is killed at about 150 of the 600 rounds and instance 0
    // at about 300, so both faults fall among live requests.
    waitFor(clients * rounds / 4);
    std::cout << "fault: Redis killed" << std::endl;
    redis.stop(true);
    // During this second submissions meet a service without its store and have to be retried until
    // Redis is back.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    check(redis.start(), "Redis restarts");
    std::cout << "fault: Redis restarted" << std::endl;
    waitFor(clients * rounds / 2);
    std::cout << "fault: instance 0 killed mid-request" << std::endl;
    // SIGKILL cannot be caught, so the instance gets no chance to finish or answer the requests it
    // holds. Their clients see a failed connection and turn to the other instance.
    board::stopProcess(instances[0].pid, SIGKILL, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    check(instances[0].start(), "instance 0 restarts");
    std::cout << "fault: instance 0 restarted" << std::endl;
  });
  const auto hotStart = Clock::now();
  parallel(clients, [&](int i) {
    Client& c = players[static_cast<size_t>(i)];
    for (int round = 0; round < rounds; ++round) {
      // Spreads the replays over clients and rounds: with 24 of them, client 1 sends numbers 7, 10
      // and 13. The pick of round 0 is also the one sent again after the loop.
      const Replay& r = replays[(static_cast<size_t>(i) * 7 + static_cast<size_t>(round) * 3) % replays.size()];
      const size_t turn = static_cast<size_t>(i) + static_cast<size_t>(round);
      submit(c, r, turn);
      const std::string path = "/v1/boards/career/rank/" + c.player;
      const auto t0 = Clock::now();
      // One plain call without retries, so the time is that of a single request. It goes to the
      // instance the submission did not try first. A failed read is only counted here, since a
      // fault may be going on.
      const Answer a = call(urls[(turn + 1) % urls.size()], "GET", path);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (a.status == 200) {
        std::lock_guard lock(statsMutex);
        rankLatencies.push_back(ms);
      } else {
        ++failedReads;
      }
      ++phaseDone;
    }
    // Re-sending an accepted run changes nothing.
    submit(c, replays[static_cast<size_t>(i * 7) % replays.size()], static_cast<size_t>(i));
  });
  const double hotSeconds = std::chrono::duration<double>(Clock::now() - hotStart).count();
  // Ends any wait the fault thread is still in. The join then lets a restart in progress finish,
  // so phase 3 does not begin with an instance or Redis still down by design.
  running = false;
  faulter.join();

  // Phase 3: only rank reads, every client at once, 5 each.
  std::vector<double> readOnly;
  const auto readStart = Clock::now();
  // Each client alternates between the instances. No fault is going on, so all reads must succeed:
  // 200 clients make 1000 of them.
  parallel(clients, [&](int i) {
    for (int k = 0; k < 5; ++k) {
      const auto t0 = Clock::now();
      const Answer a = call(urls[static_cast<size_t>(i + k) % urls.size()], "GET",
                            "/v1/boards/career/rank/" + players[static_cast<size_t>(i)].player);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      std::lock_guard lock(statsMutex);
      if (a.status == 200) readOnly.push_back(ms);
    }
  });
  const double readSeconds = std::chrono::duration<double>(Clock::now() - readStart).count();
  check(readOnly.size() == static_cast<size_t>(clients) * 5, "rank reads failed with no fault going on");

  // Every accepted score is on the board exactly once.
  board::Redis check_redis("127.0.0.1", redis.port());
  int lost = 0, wrong = 0;
  for (const Client& c : players) {
    // The board's score is the sum of the best value per level: bests of 900 and 500 must give
    // 1400. A run counted twice would show a larger sum, and one lost among others a smaller sum.
    long expected = 0;
    for (const auto& [level, value] : c.best) expected += value;
    const board::RedisReply score = check_redis.command({"ZSCORE", "sl:{board:career}:scores", c.player});
    // Redis answers nil when the player is not in the set at all; that counts as lost only if
    // something of theirs was accepted.
    if (score.nil()) {
      if (expected > 0) ++lost;
      continue;
    }
    if (std::stol(score.str) != expected) ++wrong;
  }
  // The number of members must equal the number of clients, which also shows up entries that
  // belong to none of them.
  const long members = check_redis.command({"ZCARD", "sl:{board:career}:scores"}).integer;
  check(refused == 0, std::to_string(refused.load()) + " submissions were refused or never answered");
  check(lost == 0, std::to_string(lost) + " players' accepted scores are missing");
  check(wrong == 0, std::to_string(wrong) + " players' scores differ from their accepted runs");
  check(members == clients, "the board holds " + std::to_string(members) + " players, not " + std::to_string(clients));

  // The one extra per client is the run sent again after its rounds: 200 clients with 3 rounds
  // make 800 submissions, all inside the timed part.
  const int hotSubmissions = clients * (rounds + 1);
  std::printf("clients %d, distinct replays %zu, service instances 2 x %d replay workers, faults %s\n", clients,
              replays.size(), workers, faults ? "on" : "off");
  std::printf("verified submissions (cold cache, each replay played back): %d in %.2f s = %.1f/s\n", coldCount,
              coldSeconds, coldCount / coldSeconds);
  std::printf("submissions (verified, cached playbacks) with rank reads: %d in %.2f s = %.1f/s, %d retries\n",
              hotSubmissions, hotSeconds, hotSubmissions / hotSeconds, retries.load());
  std::printf(
      "rank read latency among the submissions: p50 %.2f ms, p99 %.2f ms (%zu reads; %d more found no "
      "service during a fault)\n",
      percentile(rankLatencies, 0.50), percentile(rankLatencies, 0.99), rankLatencies.size(), failedReads.load());
  std::printf("rank read latency, reads only (%d clients at once): p50 %.2f ms, p99 %.2f ms (%zu reads, %.0f/s)\n",
              clients, percentile(readOnly, 0.50), percentile(readOnly, 0.99), readOnly.size(),
              static_cast<double>(readOnly.size()) / readSeconds);
  std::printf("accepted %d, lost %d, counted wrongly %d\n", accepted.load(), lost, wrong);
  // The instances are stopped before the Redis they use. SIGTERM is one of the signals the service
  // takes as a request to stop.
  for (Instance& in : instances) board::stopProcess(in.pid, SIGTERM, 5);
  redis.stop();
  std::error_code ec;
  // On a failure the directory stays, with the service logs and recorded replays needed to look
  // into it.
  if (failures == 0) fs::remove_all(dir, ec);
  std::cout << (failures ? "load test FAILED (files kept in " + dir + ")" : std::string("load test passed")) << '\n';
  return failures ? 1 : 0;
}

}  // namespace

// Collects the options into a map by name, without the dashes, and hands it to the chosen command,
// which checks for the ones it needs. An option given twice keeps its last value.
static int run(int argc, char** argv) {
  if (argc < 2 || (std::string(argv[1]) != "submit" && std::string(argv[1]) != "load")) {
    std::cerr << "Usage: sightline-board-tool submit --url URL --name NAME --replay FILE --results FILE\n"
                 "                                   [--board career] [--wait SECONDS]\n"
                 "       sightline-board-tool load --game SIGHTLINE --service SIGHTLINE-BOARD [--clients 200]\n"
                 "                                 [--replays 24] [--rounds 3] [--workers 4] [--seconds 240]\n"
                 "                                 [--no-faults]\n";
    return 2;
  }
  std::map<std::string, std::string> options;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) != 0) {
      std::cerr << "sightline-board-tool: unexpected argument '" << a << "'\n";
      return 2;
    }
    a = a.substr(2);
    // The one option that takes no value; only its presence is looked at. Any other option takes
    // the next argument, whatever it looks like.
    if (a == "no-faults")
      options[a] = "1";
    else if (i + 1 < argc)
      options[a] = argv[++i];
    else {
      std::cerr << "sightline-board-tool: --" << a << " needs a value\n";
      return 2;
    }
  }
  return std::string(argv[1]) == "submit" ? submitCommand(options) : loadCommand(options);
}

int main(int argc, char** argv) {
  // A service killed in the middle of a request would otherwise end this tool too, through a write
  // to a closed connection.
  signal(SIGPIPE, SIG_IGN);
  // Turns exceptions on this thread, such as a bad number in an option or a JSON field of the
  // wrong type, into a message and exit status 1. One thrown inside a worker thread does not reach
  // this handler and ends the process.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sightline-board-tool: " << e.what() << '\n';
    return 1;
  }
}
