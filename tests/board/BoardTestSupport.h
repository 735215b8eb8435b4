// What the leaderboard service's tests share: a private Redis for the whole test program, a run
// of level 1 recorded once by the bot, the service running in-process on a loopback port, and
// small request helpers.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/ReplayFile.h"
#include "board/BoardService.h"
#include "board/Crypto.h"
#include "board/LocalRedis.h"
#include "board/Process.h"
#include "board/Verifier.h"

namespace boardtest {

using nlohmann::json;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A run the bot recorded and what the game printed for it.
struct RecordedRun {
  std::string bytes;  // the replay file
  int level = 0;
  int stars = 0;
  long secondsLeft = 0;
};

// The whole replay again with a change made to its parsed form, written by the game's writer so
// every record's checksum is right: what a cheater's tool would produce.
template <class Change>
std::string rewritten(const std::string& bytes, Change change, const std::string& dir) {
  app::ReplayReadResult read = app::parseReplay(bytes);
  EXPECT_TRUE(read.ok()) << read.error;
  change(read.data);
  const std::string path = dir + "/rewritten.rec";
  {
    app::ReplayWriter w;
    EXPECT_TRUE(w.open(path));
    w.writeHeader(read.data.header);
    w.writeStore(read.data.store);
    size_t f = 0, c = 0;
    while (f < read.data.frames.size() || c < read.data.checks.size()) {
      if (c == read.data.checks.size() ||
          (f < read.data.frames.size() && read.data.frames[f].frame <= read.data.checks[c].frame))
        w.writeFrame(read.data.frames[f++]);
      else
        w.writeCheck(read.data.checks[c++]);
    }
    if (read.data.endFrame) w.writeEnd(*read.data.endFrame);
    w.close();
  }
  return readFile(path);
}

// Redis and the recorded run, made once for the test program.
class BoardEnvironment {
 public:
  static BoardEnvironment& get() {
    static BoardEnvironment env;
    return env;
  }
  board::LocalRedis redis;
  RecordedRun run;
  std::string dir;

 private:
  BoardEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sightline-board-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    if (!redis.start()) ADD_FAILURE() << "redis-server did not start";
    // The bot's run is recorded once per build of the game and kept beside the tests, so each
    // test program does not play it again.
    namespace fs = std::filesystem;
    const fs::path kept = fs::path(BOARD_FIXTURE_DIR) / "level1.rec";
    const fs::path keptResult = fs::path(BOARD_FIXTURE_DIR) / "level1.txt";
    std::error_code ec;
    const bool fresh = fs::exists(keptResult, ec) && fs::exists(kept, ec) &&
                       fs::last_write_time(keptResult, ec) >= fs::last_write_time(SIGHTLINE_EXE, ec);
    if (!fresh) {
      fs::create_directories(BOARD_FIXTURE_DIR, ec);
      const std::string file = dir + "/level1.rec";
      board::ChildLimits limits;
      limits.fileBytes = size_t{64} << 20;
      const board::ChildResult r =
          board::runChild({SIGHTLINE_EXE, "--headless", "--verbose", "--autoplay=win", "--level", "1", "--data-dir",
                           dir + "/data", "--record", file},
                          {"HOME=" + dir, "ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin"}, limits);
      if (r.exitStatus != 0) {
        ADD_FAILURE() << "the bot's run failed: " << r.output;
        return;
      }
      // Into place by rename, so test programs starting together never read half a file.
      const std::string partial = "." + std::to_string(getpid());
      fs::copy_file(file, kept.string() + partial, fs::copy_options::overwrite_existing, ec);
      std::ofstream(keptResult.string() + partial) << r.output;
      fs::rename(kept.string() + partial, kept, ec);
      fs::rename(keptResult.string() + partial, keptResult, ec);
    }
    const std::string output = readFile(keptResult.string());
    const json line = json::parse(output.substr(0, output.find('\n')), nullptr, false);
    if (!line.is_object() || line.value("outcome", "") != "complete") {
      ADD_FAILURE() << "the bot did not complete level 1: " << output;
      return;
    }
    const std::string file = kept.string();
    run.bytes = readFile(file);
    run.level = line["level"];
    run.stars = line["stars"];
    run.secondsLeft = board::secondsLeftOf(run.level, line["clock"].get<double>());
  }
  ~BoardEnvironment() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

struct Answer {
  int status = 0;
  json body;
  std::string error() const { return body.is_object() ? body.value("error", "") : ""; }
};

// The service in this process, listening on a free loopback port.
class RunningService {
 public:
  explicit RunningService(board::BoardConfig config) : service_(std::move(config)) {
    service_.install(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RunningService() {
    server_.stop();
    thread_.join();
  }
  RunningService(const RunningService&) = delete;
  RunningService& operator=(const RunningService&) = delete;

  Answer post(const std::string& path, const std::string& body, const std::string& token = "") {
    httplib::Client client("127.0.0.1", port_);
    // A playback by a sanitized build on a busy machine takes longer than the library's 5 s.
    client.set_read_timeout(120, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return answer(client.Post(path.c_str(), headers, body, "application/json"));
  }
  Answer post(const std::string& path, const json& body, const std::string& token = "") {
    return post(path, body.dump(), token);
  }
  Answer get(const std::string& path) {
    httplib::Client client("127.0.0.1", port_);
    return answer(client.Get(path.c_str()));
  }
  board::BoardService& service() { return service_; }

 private:
  static Answer answer(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.body = json::parse(r->body, nullptr, false);
    return a;
  }

  board::BoardService service_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A signed-in player.
struct Player {
  std::string id, token;
};

// Each test starts from an empty Redis, with a service configured by config().
class BoardTest : public ::testing::Test {
 protected:
  BoardEnvironment& env = BoardEnvironment::get();

  static board::BoardConfig defaultConfig() {
    BoardEnvironment& e = BoardEnvironment::get();
    board::BoardConfig c;
    c.redisPort = e.redis.port();
    c.verifier.gameExe = SIGHTLINE_EXE;
    c.verifier.tempDir = e.dir + "/work";
    c.verifier.workers = 2;
    c.quiet = true;
    return c;
  }
  void SetUp() override {
    ASSERT_TRUE(env.redis.running());
    ASSERT_FALSE(env.run.bytes.empty());
    board::Redis(("127.0.0.1"), env.redis.port()).command({"FLUSHALL"});
  }
  RunningService& service() {
    if (!service_) service_ = std::make_unique<RunningService>(config);
    return *service_;
  }
  Player signIn(const std::string& name = "Ace") {
    const Answer a = service().post("/v1/signin", json{{"name", name}});
    EXPECT_EQ(a.status, 200) << a.body.dump();
    if (a.status != 200) return {};
    return {a.body["player"], a.body["token"]};
  }
  json runOf(const std::string& bytes, int level, int stars, long secondsLeft) const {
    return {{"level", level}, {"stars", stars}, {"secondsLeft", secondsLeft}, {"replay", board::encodeBase64(bytes)}};
  }
  json theRun() const { return runOf(env.run.bytes, env.run.level, env.run.stars, env.run.secondsLeft); }
  Answer submit(const Player& p, const json& runs, const std::string& board = "career") {
    return service().post("/v1/boards/" + board + "/runs", json{{"player", p.id}, {"runs", runs}}, p.token);
  }
  long long boardSize(const std::string& board = "career") {
    return board::Redis("127.0.0.1", env.redis.port()).command({"ZCARD", "sl:{board:" + board + "}:scores"}).integer;
  }

  board::BoardConfig config = defaultConfig();

 private:
  std::unique_ptr<RunningService> service_;
};

}  // namespace boardtest
