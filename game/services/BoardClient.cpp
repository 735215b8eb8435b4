// The online leaderboard's client.
#include "game/services/BoardClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoredText.h"
#include "engine/services/Json.h"
#include "game/services/PlayerName.h"

namespace {

// The store's keys: the queue, "board.run.<id>.level", ".stars", ".left", ".replay" (the replay
// file's path), and further down the player and token the service issued and the name it has.
constexpr std::string_view kNextRunKey = "board.runNext";
constexpr std::string_view kRunPrefix = "board.run.";

// Builds the store key of one field: id 12 and "stars" give "board.run.12.stars".
std::string runKey(int id, std::string_view field) {
  return std::string(kRunPrefix) + std::to_string(id) + "." + std::string(field);
}

std::string describe(const CareerRun& run) {
  return "level " + std::to_string(run.level) + " (" + std::to_string(run.stars) + " stars, " +
         std::to_string(run.secondsLeft) + " s left)";
}

#ifndef __EMSCRIPTEN__
constexpr std::string_view kPlayerKey = "board.player";
constexpr std::string_view kTokenKey = "board.token";
constexpr std::string_view kNameSentKey = "board.nameSent";

// Deleting ".level" is what takes the run out of the queue, since queuedRuns() finds runs by that
// key. The next-id counter is left alone, so a deleted run's id is not given out again.
void deleteRun(sl::PreferenceStore& store, int id) {
  store.deleteKey(runKey(id, "level"));
  store.deleteKey(runKey(id, "stars"));
  store.deleteKey(runKey(id, "left"));
  sl::prefs::deleteText(store, runKey(id, "replay"));
}

std::optional<BoardClient::QueuedRun> findRun(const std::vector<BoardClient::QueuedRun>& runs, int id) {
  for (const auto& r : runs)
    if (r.id == id) return r;
  return std::nullopt;
}
#endif

}  // namespace

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
BoardClient::~BoardClient() { stop(); }

BoardClient& BoardClient::of(sl::Engine& engine) { return engine.subsystemOrAdd<BoardClient>(); }

BoardClient* BoardClient::find(sl::Engine& engine) {
  BoardClient* c = engine.subsystem<BoardClient>();
  return c && c->online() ? c : nullptr;
}

// Rebuilds the queue from the store's keys alone. A missing ".stars" or ".left" does not exclude a
// run; only a well-formed ".level" key counts.
std::vector<BoardClient::QueuedRun> BoardClient::queuedRuns(const sl::PreferenceStore& store) {
  std::vector<QueuedRun> runs;
  const sl::prefs::Entries& entries = store.entries();
  for (auto it = entries.lower_bound(kRunPrefix); it != entries.end(); ++it) {
    const std::string& key = it->first;
    // Entries are sorted by key, so those with the prefix lie together and the first other key
    // ends the scan. "board.runNext" sorts after them, because 'N' comes after '.'.
    if (key.compare(0, kRunPrefix.size(), kRunPrefix) != 0) break;
    const std::string_view rest = std::string_view(key).substr(kRunPrefix.size());
    if (!rest.ends_with(".level")) continue;
    int id = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    // The number must be followed by exactly ".level". "12x.level" parses as 12 but leaves
    // "x.level", so it is skipped, as is a number too large for an int.
    if (ec != std::errc() || std::string_view(end, rest.data() + rest.size() - end) != ".level") continue;
    QueuedRun q;
    q.id = id;
    q.run = CareerRun{store.getInt(key), store.getInt(runKey(id, "stars")), store.getInt(runKey(id, "left"))};
    q.replayFile = sl::prefs::getText(store, runKey(id, "replay"));
    runs.push_back(std::move(q));
  }
  // The keys come in text order, where 10 stands before 2; sorting by number restores the order in
  // which the runs were queued.
  std::sort(runs.begin(), runs.end(), [](const QueuedRun& a, const QueuedRun& b) { return a.id < b.id; });
  return runs;
}

std::string BoardClient::base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of three bytes, four characters each: 4 bytes give (4 + 2) / 3 * 4 =
  // 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended over
    // their neighbours' bits.
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One byte left gives two characters and two pads: "M" is 77, its top six bits are 19 (T), the
  // remaining two shifted up give 16 (Q), so "TQ==".
  if (i + 1 == bytes.size()) {
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// Sends a list holding a single run. The replay goes in without quote() because the base64
// alphabet has no character that JSON needs escaped.
std::string BoardClient::runsBody(std::string_view player, const CareerRun& run, std::string_view replayBytes) {
  std::ostringstream body;
  body << "{\"player\":" << sl::json::quote(player) << ",\"runs\":[{\"level\":" << run.level
       << ",\"stars\":" << run.stars << ",\"secondsLeft\":" << run.secondsLeft << ",\"replay\":\""
       << base64(replayBytes) << "\"}]}";
  return body.str();
}

// Writes the run to the store before anything is sent, so it stays queued there until
// applyResults() deletes it. Does nothing unless the client has been started.
void BoardClient::queueRun(const CareerRun& run) {
  if (!started_) return;
  sl::PreferenceStore& store = sl::Preferences::store(sl::Engine::current());
  // Keeps ids at 1 or above even if the stored counter is zero or negative.
  const int id = std::max(1, store.getInt(kNextRunKey, 1));
  store.setInt(kNextRunKey, id + 1);
  store.setInt(runKey(id, "level"), run.level);
  store.setInt(runKey(id, "stars"), run.stars);
  store.setInt(runKey(id, "left"), run.secondsLeft);
  // Stores the path, not the contents: work() reads the file only when it sends the run, so the
  // file must still exist then.
  sl::prefs::setText(store, runKey(id, "replay"), replayFile_);
  // The worker gets it next frame, once the frame that completed the run is in the replay.
  toHandOff_.push_back(id);
  sl::log::info("board: queued the run of ", describe(run));
}

void BoardClient::start(sl::Engine& engine, std::unique_ptr<sl::HttpTransport> transport, std::string replayFile) {
  start(engine, std::move(transport), std::move(replayFile), Timing{});
}

#ifdef __EMSCRIPTEN__

// In the web build these do nothing: no worker is created and started_ is not set here.
void BoardClient::start(sl::Engine&, std::unique_ptr<sl::HttpTransport>, std::string, Timing) {}
void BoardClient::stop() {}
void BoardClient::refresh() {}
void BoardClient::nameChanged() {}
void BoardClient::beginFrame(sl::Engine&) {}
void BoardClient::applyResults(sl::Engine&) {}

#else

// Restarting is allowed: a running worker is stopped first. A null transport then leaves the
// client stopped.
void BoardClient::start(sl::Engine& engine, std::unique_ptr<sl::HttpTransport> transport, std::string replayFile,
                        Timing timing) {
  stop();
  if (!transport) return;
  transport_ = std::move(transport);
  timing_ = timing;
  replayFile_ = std::move(replayFile);
  const sl::PreferenceStore& store = sl::Preferences::store(engine);
  // Runs still in the store from earlier are lined up again; the first beginFrame() hands them to
  // the worker.
  for (const QueuedRun& q : queuedRuns(store)) toHandOff_.push_back(q.id);
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    name_ = PlayerName::stored();
    nameSent_ = sl::prefs::getText(store, kNameSentKey);
    player_ = sl::prefs::getText(store, kPlayerKey);
    token_ = sl::prefs::getText(store, kTokenKey);
    refreshWanted_ = true;
  }
  started_ = true;
  // Started last, because the worker reads transport_ and timing_ without the lock; they must be
  // set before it runs and stay put until it is joined.
  worker_ = std::thread([this] { workerLoop(); });
}

// May be called repeatedly or before start(). It blocks until an exchange already under way
// returns, as the worker checks stopping_ only between passes.
void BoardClient::stop() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Drops only the worker's copies; the unsent runs remain in the store for the next start().
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
  started_ = false;
  transport_.reset();
  toHandOff_.clear();
}

// Only raises a flag, so several calls before the worker gets to it cost one fetch.
void BoardClient::refresh() {
  if (!started_) return;
  {
    std::lock_guard lock(mutex_);
    refreshWanted_ = true;
  }
  wake_.notify_all();
}

// The worker compares name_ with nameSent_, so changing the name and back before it looks sends
// nothing.
void BoardClient::nameChanged() {
  if (!started_) return;
  {
    std::lock_guard lock(mutex_);
    name_ = PlayerName::stored();
  }
  wake_.notify_all();
}

void BoardClient::beginFrame(sl::Engine& engine) {
  if (!started_) return;
  applyResults(engine);
  if (toHandOff_.empty()) return;
  // The runs are read back from the store and copied into jobs, so the worker itself never touches
  // the store. An id whose run is no longer there is skipped.
  const std::vector<QueuedRun> runs = queuedRuns(sl::Preferences::store(engine));
  {
    std::lock_guard lock(mutex_);
    for (const int id : toHandOff_)
      if (const auto q = findRun(runs, id)) jobs_.push_back(Job{q->id, q->run, q->replayFile});
  }
  toHandOff_.clear();
  wake_.notify_all();
}

// Runs on the caller's thread, where the store and standing_ are updated; the worker only posts
// results. Swapping the list out keeps the lock short while the store is written.
void BoardClient::applyResults(sl::Engine& engine) {
  std::vector<Result> results;
  {
    std::lock_guard lock(mutex_);
    results.swap(results_);
  }
  sl::PreferenceStore& store = sl::Preferences::store(engine);
  for (Result& r : results) {
    switch (r.kind) {
      case ResultKind::Accepted: {
        // Looked up before deleteRun(), because the log line needs the run's level and stars.
        const auto q = findRun(queuedRuns(store), r.id);
        ++accepted_;
        if (q)
          sl::log::info("board: the run of ", describe(q->run), " was accepted; career score ", r.score, ", rank ",
                        r.rank);
        deleteRun(store, r.id);
        // Score and rank are updated at once; the top list follows with the refresh that work()
        // requests after each settled run.
        standing_.score = r.score;
        standing_.rank = r.rank;
        break;
      }
      case ResultKind::Dropped: {
        const auto q = findRun(queuedRuns(store), r.id);
        ++dropped_;
        sl::log::warning("board: the service refused the run of ", q ? describe(q->run) : std::string("a level"), " (",
                         r.text, "); it is dropped");
        deleteRun(store, r.id);
        break;
      }
      case ResultKind::SignedIn:
        sl::prefs::setText(store, kPlayerKey, r.text);
        sl::prefs::setText(store, kTokenKey, r.token);
        sl::log::info("board: signed in as player ", r.text);
        break;
      case ResultKind::Renamed:
        sl::prefs::setText(store, kNameSentKey, r.text);
        break;
      case ResultKind::TokenRefused:
        // The player id stays stored, but a missing token alone makes work() sign in again, which
        // replaces both.
        sl::prefs::deleteText(store, kTokenKey);
        sl::log::warning("board: the service no longer takes this device's sign-in; signing in again");
        break;
      case ResultKind::Standing:
        standing_ = std::move(r.standing);
        break;
      case ResultKind::Reach:
        if (r.reached != reachable_)
          sl::log::info(r.reached ? "board: the service answers" : "board: the service does not answer; offline");
        reachable_ = r.reached;
        break;
    }
  }
}

// Takes mutex_ itself, so the caller must not be holding it.
void BoardClient::post(Result result) {
  std::lock_guard lock(mutex_);
  results_.push_back(std::move(result));
}

// Every request goes through here, so each one also reports reachability. Status 0 means no
// answer; an error such as 500 still counts as reached.
sl::HttpResponse BoardClient::exchange(const sl::HttpRequest& request) {
  sl::HttpResponse response = transport_->send(request);
  Result reach;
  reach.kind = ResultKind::Reach;
  reach.reached = response.status != 0;
  post(std::move(reach));
  return response;
}

namespace {

// Failures worth another try: no answer, too many requests, or a server error. Other statuses,
// such as 400, are final.
bool retryable(int status) { return status == 0 || status == 429 || status >= 500; }

std::string errorWord(const sl::HttpResponse& response) {
  const auto body = sl::json::parse(response.body);
  const std::string word = body ? body->text("error") : std::string();
  return std::to_string(response.status) + (word.empty() ? "" : " " + word);
}

// An empty file still returns true, so the caller tests for empty bytes separately.
bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

// One pass of the worker: sign in, rename, then either send one run or refresh the board. True
// means look for more work at once, false means wait before retrying. State is copied under the
// lock so that no request is made while holding it.
bool BoardClient::work() {
  std::string name, nameSent, player, token;
  std::optional<Job> job;
  bool refreshWanted = false;
  {
    std::lock_guard lock(mutex_);
    name = name_;
    nameSent = nameSent_;
    player = player_;
    token = token_;
    // Copied, not removed: the job stays at the front until it is settled, so a failed pass tries
    // it again.
    if (!jobs_.empty()) job = jobs_.front();
    refreshWanted = refreshWanted_;
  }

  // Sign in first: every other exchange but the board's top needs the token.
  if (token.empty() || player.empty()) {
    const sl::HttpResponse r = exchange({"POST", "/v1/signin", "", "{\"name\":" + sl::json::quote(name) + "}"});
    if (r.status != 200) return false;
    const auto body = sl::json::parse(r.body);
    if (!body || body->text("player").empty() || body->text("token").empty()) return false;
    player = body->text("player");
    token = body->text("token");
    {
      std::lock_guard lock(mutex_);
      player_ = player;
      token_ = token;
      // Signing in already sent the name; setting both the shared and the local copy skips the
      // rename below.
      nameSent_ = nameSent = name;
    }
    Result signedIn;
    signedIn.kind = ResultKind::SignedIn;
    signedIn.text = player;
    signedIn.token = token;
    post(std::move(signedIn));
    Result renamed;
    renamed.kind = ResultKind::Renamed;
    renamed.text = name;
    post(std::move(renamed));
  }
  // Clears the token so the next pass signs in again; returning false puts the retry delay before
  // it.
  const auto refused = [this] {
    {
      std::lock_guard lock(mutex_);
      token_.clear();
    }
    Result r;
    r.kind = ResultKind::TokenRefused;
    post(std::move(r));
    return false;
  };

  if (name != nameSent) {
    const sl::HttpResponse r =
        exchange({"POST", "/v1/rename", token,
                  "{\"player\":" + sl::json::quote(player) + ",\"name\":" + sl::json::quote(name) + "}"});
    // Must come before the name is marked settled: 401 is not retryable, so it would otherwise
    // pass for a final answer.
    if (r.status == 401) return refused();
    if (retryable(r.status)) return false;
    // Taken, or refused for good: either way this name is settled.
    {
      std::lock_guard lock(mutex_);
      // Records the name that was sent, not name_, which may have changed meanwhile; the two then
      // still differ and the next pass renames again.
      nameSent_ = name;
    }
    Result renamed;
    renamed.kind = ResultKind::Renamed;
    renamed.text = name;
    post(std::move(renamed));
  }

  if (job) {
    std::string replay;
    Result done;
    done.id = job->id;
    // Dropped rather than retried, since a run that cannot be sent would hold up those behind it.
    if (!readFile(job->replayFile, replay) || replay.empty()) {
      done.kind = ResultKind::Dropped;
      done.text = "its replay file is missing";
    } else if (replay.size() > kMaxReplayBytes) {
      done.kind = ResultKind::Dropped;
      done.text = "its replay is larger than the service takes";
    } else {
      const std::string path = "/v1/boards/" + std::string(kBoard) + "/runs";
      const sl::HttpResponse r = exchange({"POST", path, token, runsBody(player, job->run, replay)});
      if (r.status == 401) return refused();
      if (retryable(r.status)) return false;
      if (r.status == 200) {
        done.kind = ResultKind::Accepted;
        if (const auto body = sl::json::parse(r.body)) {
          done.score = body->integer("score").value_or(0);
          done.rank = static_cast<int>(body->integer("rank").value_or(0));
        }
      } else {
        done.kind = ResultKind::Dropped;
        done.text = errorWord(r);
      }
    }
    {
      std::lock_guard lock(mutex_);
      // stop() may have emptied the queue during the exchange, so the front is checked before it
      // is removed.
      if (!jobs_.empty() && jobs_.front().id == job->id) jobs_.pop_front();
      refreshWanted_ = true;
    }
    post(std::move(done));
    return true;
  }

  if (refreshWanted) {
    const sl::HttpResponse top =
        exchange({"GET", "/v1/boards/" + std::string(kBoard) + "/top?n=" + std::to_string(kTopCount), "", ""});
    if (top.status != 200) return false;
    Result standing;
    standing.kind = ResultKind::Standing;
    standing.standing.fetched = true;
    if (const auto body = sl::json::parse(top.body))
      if (const sl::json::Value* entries = body->find("entries");
          entries && entries->type == sl::json::Value::Type::Array)
        for (const sl::json::Value& e : entries->array)
          standing.standing.top.push_back(Entry{static_cast<int>(e.integer("rank").value_or(0)), e.text("name"),
                                                e.integer("score").value_or(0), e.text("player")});
    const sl::HttpResponse rank = exchange({"GET", "/v1/boards/" + std::string(kBoard) + "/rank/" + player, "", ""});
    if (rank.status == 200) {
      if (const auto body = sl::json::parse(rank.body)) {
        standing.standing.rank = static_cast<int>(body->integer("rank").value_or(0));
        standing.standing.score = body->integer("score").value_or(0);
      }
    } else if (rank.status != 404) {
      return false;
    }
    {
      std::lock_guard lock(mutex_);
      // Lowered only after both requests, so a failure in either keeps the refresh wanted.
      refreshWanted_ = false;
    }
    post(std::move(standing));
  }
  return true;
}

// Holds the lock except while work() runs, so hasWork and stopping_ are always checked under it.
void BoardClient::workerLoop() {
  double delay = timing_.firstRetry;
  std::unique_lock lock(mutex_);
  const auto hasWork = [this] { return !jobs_.empty() || refreshWanted_ || name_ != nameSent_ || token_.empty(); };
  while (!stopping_) {
    if (!hasWork()) {
      wake_.wait(lock, [&] { return stopping_ || hasWork(); });
      continue;
    }
    lock.unlock();
    const bool answered = work();
    lock.lock();
    if (answered) {
      delay = timing_.firstRetry;
      continue;
    }
    // Only stopping ends this wait early; a new job or refresh() does not cut the delay short.
    wake_.wait_for(lock, std::chrono::duration<double>(delay), [this] { return stopping_; });
    // Doubles up to the cap: a first retry of 5 and a maximum of 60 would give 5, 10, 20, 40, 60.
    // Any successful pass resets it.
    delay = std::min(timing_.maxRetry, delay * 2);
  }
}

#endif
