// Recording a run as it goes and playing a recorded run back through the same input path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/ReplayFile.h"

namespace sl {
class Engine;
}

namespace app {

// The build's version, kept in its replays.
inline constexpr const char* kGameVersion = "0.1.0";
// The setting that records every windowed run to the data directory's last-run.rec.
inline constexpr const char* kRecordPlayKey = "RecordPlay";
// The exit status of a replay whose game no longer matches its record.
inline constexpr int kReplayDiffers = 3;

// The store a recording starts from: the saved progress without this device's leaderboard keys
// (its name, sign-in and queue), which take no part in play.
sl::prefs::Entries replayedStore(const sl::prefs::Entries& store);

// A fingerprint of the game state: time, the random generator, the scene, every object's
// name, activity and placement, and the stored progress (without the leaderboard's keys).
uint64_t stateChecksum(const sl::Engine& engine);

// Writes the run to a replay file: the input of each frame as Input takes it in, and a state
// checksum every kCheckInterval frames.
class ReplayRecorder {
 public:
  ReplayRecorder(sl::Engine& engine, ReplayWriter& writer);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  // After each frame.
  void afterFrame();
  // Once the run is over.
  void finish();

 private:
  sl::Engine& engine_;
  ReplayWriter& writer_;
  bool finished_ = false;
  int levelsFinished_ = 0;
};

// Feeds a recorded run to the engine and checks its checksums.
class ReplayPlayer {
 public:
  ReplayPlayer(sl::Engine& engine, const ReplayData& data);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Before each frame: applies the recorded focus changes and returns the frame's time step.
  float beforeFrame();
  // After each frame: false once the game differs from the record (see mismatch()).
  bool afterFrame();
  // Whether every recorded frame has run.
  bool done() const;
  const std::string& mismatch() const { return mismatch_; }

 private:
  const ReplayFrame* frameRecord(uint64_t frame) const;

  sl::Engine& engine_;
  const ReplayData& data_;
  size_t nextFrame_ = 0;
  size_t nextCheck_ = 0;
  uint64_t lastMatch_ = 0;
  std::string mismatch_;
};

}  // namespace app
