// The online leaderboard's client. The game's frame never waits on the network: a completed run
// that raises its level's best is queued in the preference store (so it outlives a crash or a
// restart) and a worker thread sends it with the replay of the session that played it, retrying
// with growing delays on no answer, 5xx and 429, until the service accepts it or refuses it
// (any other 4xx). Each queued run is handed to the worker once and leaves the queue only on
// that answer. The worker signs the player in first (the token is kept in the store, never
// logged or shown), keeps the service's copy of the player's name up to date, and fetches the
// top of the board and the player's rank when asked. Everything the worker learns comes back
// through a mailbox that the main thread empties at the start of each frame; only the main
// thread touches the store.
//
// The browser build has no threads or sockets: there the client never starts and the game
// shows the local board.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/services/HttpTransport.h"
#include "game/meta/CareerScore.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace sl {
class Engine;
class PreferenceStore;
}  // namespace sl

class BoardClient : public sl::Subsystem {
 public:
  static constexpr std::string_view kBoard = "career";
  // The service refuses replays larger than this (decoded).
  static constexpr size_t kMaxReplayBytes = size_t{4} << 20;
  static constexpr int kTopCount = 10;

  struct Entry {
    int rank = 0;
    std::string name;
    int64_t score = 0;
    std::string player;
  };
  // Where the board stands, as last fetched.
  struct Standing {
    bool fetched = false;
    std::vector<Entry> top;
    std::optional<int> rank;  // empty: the player is not on the board
    int64_t score = 0;
  };
  struct Timing {
    double firstRetry = 1.0;  // seconds before the first retry; doubles up to maxRetry
    double maxRetry = 60.0;
  };
  // A queued run, as the store keeps it.
  struct QueuedRun {
    int id = 0;
    CareerRun run;
    std::string replayFile;
  };

  BoardClient() = default;
  ~BoardClient() override;
  static BoardClient& of(sl::Engine& engine);
  // The client when it has been added, else null.
  static BoardClient* find(sl::Engine& engine);

  // Starts the worker with the transport to the service; `replayFile` is the file this session
  // is recorded to. The runs already queued in the store go to the worker in the next frame.
  void start(sl::Engine& engine, std::unique_ptr<sl::HttpTransport> transport, std::string replayFile);
  // The same, with the retry delays given (tests make them short).
  void start(sl::Engine& engine, std::unique_ptr<sl::HttpTransport> transport, std::string replayFile, Timing timing);
  // Stops the worker (an exchange under way is waited for). The queue stays in the store.
  void stop();
  bool online() const { return started_; }

  // Queues a run of this session; returns at once. Nothing when the client is not online.
  void queueRun(const CareerRun& run);
  // Asks the worker for the top of the board and the player's rank.
  void refresh();
  // The player's name changed: the service is told in the background.
  void nameChanged();

  const Standing& standing() const { return standing_; }
  // Whether the last exchange got an answer from the service.
  bool reachable() const { return reachable_; }
  int accepted() const { return accepted_; }
  int dropped() const { return dropped_; }

  // The queued runs in the store, oldest first.
  static std::vector<QueuedRun> queuedRuns(const sl::PreferenceStore& store);
  // The body of a submission of one run with its replay (the replay file's bytes in base64).
  static std::string runsBody(std::string_view player, const CareerRun& run, std::string_view replayBytes);
  static std::string base64(std::string_view bytes);

  void beginFrame(sl::Engine& engine) override;
  void applicationQuitting(sl::Engine&) override { stop(); }

 private:
  enum class ResultKind { Accepted, Dropped, SignedIn, Renamed, TokenRefused, Standing, Reach };
  struct Result {
    ResultKind kind = ResultKind::Reach;
    int id = 0;
    std::string text;  // the refusal's word, the signed-in player, the sent name
    std::string token;
    int64_t score = 0;
    int rank = 0;
    bool reached = false;
    Standing standing;
  };

  void applyResults(sl::Engine& engine);

  bool started_ = false;
  std::string replayFile_;
  std::vector<int> toHandOff_;  // queued in the store, not yet given to the worker
  Standing standing_;
  bool reachable_ = false;
  int accepted_ = 0;
  int dropped_ = 0;

#ifndef __EMSCRIPTEN__
  struct Job {
    int id = 0;
    CareerRun run;
    std::string replayFile;
  };
  // One pass of the worker over what it has to do; false when the service did not answer (or
  // asked to wait), so the worker backs off.
  bool work();
  void post(Result result);
  void workerLoop();
  sl::HttpResponse exchange(const sl::HttpRequest& request);

  std::unique_ptr<sl::HttpTransport> transport_;
  Timing timing_;
  std::thread worker_;
  // Shared with the worker, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<Job> jobs_;
  bool refreshWanted_ = false;
  std::string name_;
  std::string nameSent_;
  std::string player_;
  std::string token_;
  std::vector<Result> results_;
#endif
};
