// The online board's client over a fake transport: queued runs outlive a restart and are sent
// once each (accepted at once, accepted after a 5xx, refused with 422), the body of a run, and
// a frame that never waits on the network.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoredText.h"
#include "engine/services/Json.h"
#include "game/services/BoardClient.h"

namespace {

constexpr std::string_view kToken = "7f3a0c1e9b2d4f6a8c0e2b4d6f8a0c1e3b5d7f9a1c3e5b7d9f1a3c5e7b9d1f3a";
constexpr std::string_view kPlayer = "0123456789abcdef0123456789abcdef";

// Answers as the service would, with the answers to each level's runs scripted in turn (the
// last one repeats), and keeps every request.
class FakeService : public sl::HttpTransport {
 public:
  std::map<int, std::vector<int>> runAnswers;  // level -> statuses, in turn

  sl::HttpResponse send(const sl::HttpRequest& r) override {
    std::lock_guard lock(mutex_);
    requests_.push_back(r);
    if (r.path == "/v1/signin")
      return {200, "{\"player\":\"" + std::string(kPlayer) + "\",\"token\":\"" + std::string(kToken) + "\"}"};
    if (r.path.find("/top") != std::string::npos)
      return {200, R"({"entries":[{"rank":1,"name":"Ada","score":9050,"player":"aa"}]})"};
    if (r.path.find("/rank/") != std::string::npos) return {200, R"({"rank":4,"score":2030,"name":"Player"})"};
    if (r.path == "/v1/boards/career/runs") {
      const auto body = sl::json::parse(r.body);
      const sl::json::Value& run = body->find("runs")->array.at(0);
      const int level = static_cast<int>(run.integer("level").value_or(0));
      std::vector<int>& answers = runAnswers[level];
      const int status = answers.size() > 1 ? answers.front() : answers.empty() ? 200 : answers.front();
      if (answers.size() > 1) answers.erase(answers.begin());
      ++runPosts_[level];
      if (status == 200) return {200, R"({"accepted":1,"score":2030,"rank":4})"};
      if (status == 422) return {422, R"({"error":"not-reproduced","message":"no such run"})"};
      return {status, R"({"error":"busy","message":"try later"})"};
    }
    return {404, R"({"error":"not-found","message":"?"})"};
  }
  int runPosts(int level) {
    std::lock_guard lock(mutex_);
    return runPosts_[level];
  }
  std::vector<sl::HttpRequest> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  std::mutex mutex_;
  std::vector<sl::HttpRequest> requests_;
  std::map<int, int> runPosts_;
};

// Forwards to a transport the test keeps, so it outlives the client's hold on it.
class Forward : public sl::HttpTransport {
 public:
  explicit Forward(sl::HttpTransport& to) : to_(to) {}
  sl::HttpResponse send(const sl::HttpRequest& r) override { return to_.send(r); }

 private:
  sl::HttpTransport& to_;
};

// Never answers: the service is down.
class Down : public sl::HttpTransport {
 public:
  sl::HttpResponse send(const sl::HttpRequest&) override { return {}; }
};

class BoardClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sightline-board-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    replay_ = (dir_ / "session-1.rec").string();
    std::ofstream(replay_, std::ios::binary) << "SLREPLAY recorded session";
  }
  void TearDown() override {
    sl::log::setSink({});
    std::filesystem::remove_all(dir_);
  }
  std::unique_ptr<sl::Engine> newEngine() {
    auto e = std::make_unique<sl::Engine>();
    content::registerBuildList(*e);
    sl::Preferences::of(*e).open(dir_);
    return e;
  }
  static constexpr BoardClient::Timing kQuick{0.001, 0.004};

  std::filesystem::path dir_;
  std::string replay_;
};

TEST_F(BoardClientTest, QueuedRunsOutliveARestartAndAreSentOnceEach) {
  {
    auto e = newEngine();
    BoardClient::of(*e).start(*e, std::make_unique<Down>(), replay_, kQuick);
    BoardClient::of(*e).queueRun({1, 2, 30});
    BoardClient::of(*e).queueRun({2, 3, 12});
    BoardClient::of(*e).queueRun({3, 1, 5});
    e->runFrames(5);
    EXPECT_FALSE(BoardClient::of(*e).reachable());
    EXPECT_EQ(BoardClient::queuedRuns(sl::Preferences::store(*e)).size(), 3u);
  }  // the game ends with the service down; the store is written as it goes

  std::vector<std::string> lines;
  sl::log::setSink([&](sl::log::Level, std::string_view line) { lines.emplace_back(line); });
  FakeService service;
  service.runAnswers = {{1, {200}}, {2, {503, 200}}, {3, {422}}};
  auto e = newEngine();
  ASSERT_EQ(BoardClient::queuedRuns(sl::Preferences::store(*e)).size(), 3u);
  BoardClient& client = BoardClient::of(*e);
  client.start(*e, std::make_unique<Forward>(service), replay_, kQuick);
  for (int i = 0; i < 5000 && (client.accepted() + client.dropped() < 3 || !client.standing().fetched); ++i) {
    e->step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(client.accepted(), 2);
  EXPECT_EQ(client.dropped(), 1);
  EXPECT_EQ(service.runPosts(1), 1);
  EXPECT_EQ(service.runPosts(2), 2);  // the 503, then the one accepted
  EXPECT_EQ(service.runPosts(3), 1);  // refused for good: never again
  EXPECT_TRUE(BoardClient::queuedRuns(sl::Preferences::store(*e)).empty());
  EXPECT_TRUE(client.reachable());
  EXPECT_EQ(client.standing().rank, 4);
  ASSERT_EQ(client.standing().top.size(), 1u);
  EXPECT_EQ(client.standing().top[0].name, "Ada");

  // Signed in once, the token kept in the store and sent only as the bearer, never logged.
  EXPECT_EQ(sl::prefs::getText(sl::Preferences::store(*e), "board.token"), kToken);
  int signIns = 0;
  for (const sl::HttpRequest& r : service.requests()) {
    signIns += r.path == "/v1/signin";
    if (r.path == "/v1/boards/career/runs") {
      EXPECT_EQ(r.bearer, kToken);
    }
    EXPECT_EQ(r.body.find(kToken), std::string::npos);
  }
  EXPECT_EQ(signIns, 1);
  bool refusalLogged = false;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    refusalLogged |= line.find("422 not-reproduced") != std::string::npos;
  }
  EXPECT_TRUE(refusalLogged);

  // Another restart sends nothing again.
  e.reset();
  FakeService later;
  auto again = newEngine();
  BoardClient::of(*again).start(*again, std::make_unique<Forward>(later), replay_, kQuick);
  for (int i = 0; i < 5000 && !BoardClient::of(*again).standing().fetched; ++i) {
    again->step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const sl::HttpRequest& r : later.requests()) EXPECT_NE(r.path, "/v1/boards/career/runs");
}

// Holds every exchange until the test lets it go.
class Hanging : public sl::HttpTransport {
 public:
  std::atomic<bool> entered{false};
  sl::HttpResponse send(const sl::HttpRequest&) override {
    entered = true;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return free_; });
    return {};
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      free_ = true;
    }
    released_.notify_all();
  }
  void waitEntered() {
    while (!entered) std::this_thread::yield();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool free_ = false;
};

TEST_F(BoardClientTest, TheFrameNeverWaitsOnTheNetwork) {
  Hanging network;
  auto e = newEngine();
  BoardClient& client = BoardClient::of(*e);
  client.start(*e, std::make_unique<Forward>(network), replay_, kQuick);
  network.waitEntered();  // the worker is inside an exchange that does not end
  client.queueRun({5, 3, 40});
  client.refresh();
  e->runFrames(30);
  // Here while the exchange still hangs: queueing and the frames went on without it.
  EXPECT_TRUE(network.entered);
  EXPECT_EQ(BoardClient::queuedRuns(sl::Preferences::store(*e)).size(), 1u);
  EXPECT_FALSE(client.standing().fetched);
  network.release();
  client.stop();
}

TEST_F(BoardClientTest, ARunCarriesItsClaimAndTheReplayInBase64) {
  EXPECT_EQ(BoardClient::base64(""), "");
  EXPECT_EQ(BoardClient::base64("f"), "Zg==");
  EXPECT_EQ(BoardClient::base64("fo"), "Zm8=");
  EXPECT_EQ(BoardClient::base64("foo"), "Zm9v");
  EXPECT_EQ(BoardClient::base64(std::string("\xff\x00\x10", 3)), "/wAQ");
  const auto body = sl::json::parse(BoardClient::runsBody(kPlayer, {7, 2, 33}, "foo"));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->text("player"), kPlayer);
  const sl::json::Value* runs = body->find("runs");
  ASSERT_TRUE(runs && runs->array.size() == 1);
  EXPECT_EQ(runs->array[0].integer("level"), 7);
  EXPECT_EQ(runs->array[0].integer("stars"), 2);
  EXPECT_EQ(runs->array[0].integer("secondsLeft"), 33);
  EXPECT_EQ(runs->array[0].text("replay"), "Zm9v");
}

}  // namespace
