// Checking a submitted run against its replay: the replay is read without trust, then played
// back headless by the game's own program in a child process held to wall-clock, CPU, memory and
// output limits, a bounded number at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "board/Process.h"

namespace board {

// A level the playback finished, as its result line gives it.
struct LevelResult {
  int level = 0;
  bool complete = false;
  int stars = 0;
  double clock = 0;
};

struct Playback {
  enum class Kind {
    Played,   // the game played it through; levels holds what it finished
    Refused,  // damaged, tampered, or the game no longer matches it (reason says which)
    Version,  // not a replay of this game, or of another format or game version
    Overrun,  // it passed a limit of CPU, memory or output, or is longer than any run played back
    Busy,     // every worker was taken and the queue was full, or the machine too loaded to finish
              // the playback in its wall-clock time: try again later
    Failed,   // the game could not be started: a fault of the service
  };
  Kind kind = Kind::Failed;
  std::string reason;
  std::vector<LevelResult> levels;
  // Whether the same bytes would give the same answer again, so it may be cached.
  bool lasting() const { return kind == Kind::Played || kind == Kind::Refused || kind == Kind::Version; }
  // The cache's form and back; a text that does not read gives a Failed playback.
  std::string toJson() const;
  static Playback fromJson(std::string_view text);
};

// The whole seconds a completed run of `level` had left under the level's target time, from the
// result line's clock: the game's own career-score rule, so a claim and its check agree.
long secondsLeftOf(int level, double clock);

// Whether the playback finished `level` complete with exactly `stars` and `secondsLeft` whole
// seconds left under the level's target time.
bool reproduces(const Playback& playback, int level, int stars, long secondsLeft);

// Reads the replay's start and header without playing it: format and version, game version, and
// that its play choices are a level as the game sets it up (no changed soldier count, time,
// difficulty, mode or sky, no scene jumped to), and no longer than the longest headless run.
// Played with no levels when it is fit to play.
Playback inspectReplay(std::string_view bytes);

struct VerifierConfig {
  std::string gameExe;     // the `sightline` program
  std::string tempDir;     // where replays are written for playback; created when missing
  size_t workers = 4;      // playbacks at once
  size_t maxWaiting = 64;  // submissions queued for a worker before Busy is answered
  ChildLimits limits;
};

class Verifier {
 public:
  explicit Verifier(VerifierConfig config);
  // Inspects, then plays the replay back. Concurrent calls with the same bytes share one playback.
  Playback verify(const std::string& bytes, const std::string& hash);
  const VerifierConfig& config() const { return config_; }

 private:
  Playback play(const std::string& bytes);

  VerifierConfig config_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t running_ = 0;
  size_t waiting_ = 0;
  std::map<std::string, std::shared_future<Playback>> inFlight_;
};

}  // namespace board
