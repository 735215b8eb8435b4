// The replay file: everything needed to play a run again exactly, written as the run goes.
//
// Layout (all numbers little-endian):
//   "SLREPLAY"  8 bytes
//   u32         format version (kReplayFormatVersion)
//   records, each: u8 kind, u32 payload length, the payload, u32 CRC-32 of kind, length and payload
// Records are appended and flushed one by one, so a run that dies leaves every record before the
// one it was writing intact. The first record is the header, the second the starting store; then
// frame records (a frame's fed input events, focus changes and time step; only frames that have
// any of these or a time step other than the fixed one), a state checksum every kCheckInterval
// frames, and an end record with the number of frames the run took.
//
// Nothing read is trusted: every length is checked against what is left of the record and against
// fixed limits before anything is allocated, every count against the bytes it needs, every index
// and number against its range. A record cut short at the end of the file is where the record
// ends. A damaged record of the run (one changed byte fails its checksum) is where what can be
// trusted ends: the file reads up to the record before it, marked damaged there. Anything in the
// header or the starting store that does not check out makes the whole file refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/Value.h"

namespace app {

inline constexpr uint32_t kReplayFormatVersion = 1;
inline constexpr long kCheckInterval = 60;  // frames between state checksums: a second of play
// Limits on what a replay may hold.
inline constexpr uint32_t kMaxRecordBytes = 1u << 20;
inline constexpr size_t kMaxReplayFileBytes = size_t{512} << 20;
inline constexpr size_t kMaxStringBytes = 4096;
inline constexpr size_t kMaxArguments = 64;
inline constexpr uint64_t kMaxReplayFrames = uint64_t{1} << 40;

struct ReplayHeader {
  std::string gameVersion;
  uint64_t seed = 1;
  std::vector<std::string> arguments;  // the command line's play choices, without any paths
  bool headless = true;
  int width = 1280;
  int height = 720;
  float frameTime = 1.0f / 60.0f;
};

struct ReplayFrame {
  uint64_t frame = 0;
  float timeStep = 0;
  std::vector<bool> focusChanges;  // before the frame, in order; true: lost
  std::vector<sl::Input::Event> events;
};

struct ReplayCheck {
  uint64_t frame = 0;
  uint64_t checksum = 0;
};

struct ReplayData {
  ReplayHeader header;
  sl::prefs::Entries store;
  std::vector<ReplayFrame> frames;   // frame numbers strictly increasing
  std::vector<ReplayCheck> checks;   // frame numbers strictly increasing
  std::optional<uint64_t> endFrame;  // the run's frame count, when it ended cleanly
  // What is wrong with the first damaged record of the run, and where; empty when none is. The
  // records before it are read; lastFrame() is the last frame they account for.
  std::string damage;
  // The last frame the file accounts for: the end record's, else the last record's.
  uint64_t lastFrame() const;
  bool cut() const { return !endFrame; }
};

struct ReplayReadResult {
  ReplayData data;
  std::string error;  // one line; empty when the file was read
  bool ok() const { return error.empty(); }
};

// Reads a replay from bytes: pure, so it can be fuzzed.
ReplayReadResult parseReplay(std::string_view bytes);
// Reads a replay file: a regular file of at most kMaxReplayFileBytes.
ReplayReadResult readReplayFile(const std::string& path);

// The CRC-32 (IEEE) of bytes.
uint32_t crc32(std::string_view bytes, uint32_t crc = 0);

// Appends records to a replay file, flushing each one.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Creates (or replaces) the file and writes its start; false with error() when it cannot.
  bool open(const std::string& path);
  const std::string& error() const { return error_; }
  bool isOpen() const { return file_ != nullptr; }

  void writeHeader(const ReplayHeader& header);
  void writeStore(const sl::prefs::Entries& store);
  void writeFrame(const ReplayFrame& frame);
  void writeCheck(const ReplayCheck& check);
  void writeEnd(uint64_t frames);
  void close();

 private:
  void writeRecord(uint8_t kind, const std::string& payload);

  std::FILE* file_ = nullptr;
  std::string error_;
  bool failed_ = false;
};

}  // namespace app
