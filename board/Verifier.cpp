// Replay inspection and bounded playback.
#include "board/Verifier.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/ReplayFile.h"
#include "app/RunLimits.h"
#include "content/levels/LevelTable.h"
#include "game/meta/CareerScore.h"

namespace board {
namespace {

using nlohmann::json;

// Checks replay bytes, has the game play them back in a child process and compares the printed
// results with a claimed score. verify first calls inspectReplay, which runs nothing, then waits
// for a worker slot, calls play and shares the outcome with callers that brought the same hash
// meanwhile. The mutex guards the in-flight map and the two counters, and is not held during
// playback. toJson and fromJson turn a Playback into text and back, and reproduces tests a claim
// against it.
constexpr std::string_view kMagic = "SLREPLAY";
// The exit status of the game for a file that is not a readable replay.
constexpr int kUnreadable = app::kUsageError;

Playback make(Playback::Kind kind, std::string reason) {
  Playback p;
  p.kind = kind;
  p.reason = std::move(reason);
  return p;
}

const char* kindName(Playback::Kind kind) {
  switch (kind) {
    case Playback::Kind::Played:
      return "played";
    case Playback::Kind::Refused:
      return "refused";
    case Playback::Kind::Version:
      return "version";
    case Playback::Kind::Overrun:
      return "overrun";
    case Playback::Kind::Busy:
      return "busy";
    case Playback::Kind::Failed:
      return "failed";
  }
  return "failed";
}

// The result lines the game printed, one JSON object a line; anything else on the line is not
// a result.
std::vector<LevelResult> readResults(const std::string& output) {
  std::vector<LevelResult> out;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // With exceptions off, a line that is not JSON parses to a discarded value, which is not an
    // object and so is skipped.
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    const auto level = j.find("level"), outcome = j.find("outcome"), stars = j.find("stars"), clock = j.find("clock");
    if (level == j.end() || outcome == j.end() || stars == j.end() || clock == j.end()) continue;
    if (!level->is_number_integer() || !outcome->is_string() || !stars->is_number_integer() || !clock->is_number())
      continue;
    LevelResult r;
    r.level = level->get<int>();
    r.complete = outcome->get<std::string>() == "complete";
    r.stars = stars->get<int>();
    r.clock = clock->get<double>();
    out.push_back(r);
  }
  return out;
}

}  // namespace

std::string Playback::toJson() const {
  json levelsJson = json::array();
  // Each level is stored by position, for example [3,true,2,41.5]; fromJson relies on this order
  // and on exactly four entries.
  for (const LevelResult& r : levels) levelsJson.push_back({r.level, r.complete, r.stars, r.clock});
  return json{{"kind", kindName(kind)}, {"reason", reason}, {"levels", levelsJson}}.dump();
}

Playback Playback::fromJson(std::string_view text) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) return make(Kind::Failed, "bad cache entry");
  Playback p;
  const std::string kind = j["kind"].get<std::string>();
  // Only these three kinds read back as themselves; any other text, overrun and busy included,
  // becomes Failed.
  p.kind = kind == "played"    ? Kind::Played
           : kind == "refused" ? Kind::Refused
           : kind == "version" ? Kind::Version
                               : Kind::Failed;
  if (j.contains("reason") && j["reason"].is_string()) p.reason = j["reason"].get<std::string>();
  if (j.contains("levels") && j["levels"].is_array()) {
    for (const json& e : j["levels"]) {
      if (!e.is_array() || e.size() != 4 || !e[0].is_number_integer() || !e[1].is_boolean() ||
          !e[2].is_number_integer() || !e[3].is_number())
        return make(Kind::Failed, "bad cache entry");
      p.levels.push_back({e[0].get<int>(), e[1].get<bool>(), e[2].get<int>(), e[3].get<double>()});
    }
  }
  return p;
}

// Levels count from 1, so level 3 takes its time from kLevels[2]. A number outside the table gives
// 0 instead of reading past it.
long secondsLeftOf(int level, double clock) {
  if (level < 1 || level > static_cast<int>(content::kLevels.size())) return 0;
  return CareerScore::secondsLeft(static_cast<float>(clock), content::kLevels[static_cast<size_t>(level - 1)].time);
}

// One matching result is enough, even if the same level also appears with another. Stars and
// seconds must be equal, not merely as good: a claim of 2 stars fails against a result of 3.
bool reproduces(const Playback& playback, int level, int stars, long secondsLeft) {
  if (playback.kind != Playback::Kind::Played) return false;
  for (const LevelResult& r : playback.levels)
    if (r.level == level && r.complete && r.stars == stars && secondsLeftOf(r.level, r.clock) == secondsLeft)
      return true;
  return false;
}

// Played from here means only that no check ruled the replay out; levels stays empty until play
// fills it.
Playback inspectReplay(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic)
    return make(Playback::Kind::Version, "not a Sightline replay");
  uint32_t version = 0;
  // The version is little-endian and the loop starts at its last byte: 01 02 00 00 gives 0x0201,
  // or 513. It is compared before parseReplay runs, so another format is answered as Version and
  // not as damage.
  for (int i = 3; i >= 0; --i) version = version << 8 | static_cast<unsigned char>(bytes[kMagic.size() + i]);
  if (version != app::kReplayFormatVersion)
    return make(Playback::Kind::Version, "replay format " + std::to_string(version) + ", this service reads " +
                                             std::to_string(app::kReplayFormatVersion));
  const app::ReplayReadResult read = app::parseReplay(bytes);
  if (!read.ok()) return make(Playback::Kind::Refused, "damaged replay: " + read.error);
  if (read.data.header.gameVersion != app::kGameVersion)
    return make(Playback::Kind::Version, "recorded by game version " + read.data.header.gameVersion.substr(0, 32) +
                                             ", this service plays " + app::kGameVersion);
  const app::ParseResult recorded = app::parseOptions(read.data.header.arguments);
  if (!recorded.ok()) return make(Playback::Kind::Refused, "damaged replay: its command line does not check out");
  const app::Options& o = recorded.options;
  if (o.sceneIndex || !o.sceneName.empty())
    return make(Playback::Kind::Refused, "the replay starts in a scene of its choosing");
  if (read.data.lastFrame() > static_cast<uint64_t>(app::RunLimits::kMaxHeadlessFrames))
    return make(Playback::Kind::Overrun, "the replay is longer than any run the service plays back");
  if (o.level && (o.level->mode || o.level->difficulty || o.level->enemies || o.level->time || o.level->sky))
    return make(Playback::Kind::Refused, "the replay changes the level's settings");
  return make(Playback::Kind::Played, "");
}

Verifier::Verifier(VerifierConfig config) : config_(std::move(config)) {
  std::error_code ec;
  // An error is not reported here; if the directory is missing, mkstemp fails in play and the
  // result is Failed.
  std::filesystem::create_directories(config_.tempDir, ec);
}

// hash must identify bytes, because calls with an equal hash share one playback while it is queued
// or running.
Playback Verifier::verify(const std::string& bytes, const std::string& hash) {
  Playback inspected = inspectReplay(bytes);
  if (inspected.kind != Playback::Kind::Played) return inspected;

  std::promise<Playback> promise;
  {
    std::unique_lock lock(mutex_);
    if (auto it = inFlight_.find(hash); it != inFlight_.end()) {
      std::shared_future<Playback> shared = it->second;
      // Waiting with the mutex held could deadlock, since the thread that owes the result may
      // still need it to get a slot. The future is copied first because the map entry can be
      // erased once the lock is gone.
      lock.unlock();
      return shared.get();
    }
    // With 2 workers and maxWaiting 1, the third distinct replay waits and the fourth is answered
    // Busy. Joining a playback above takes no slot, so it works even when all are taken.
    if (running_ >= config_.workers && waiting_ >= config_.maxWaiting)
      return make(Playback::Kind::Busy, "every replay worker is busy");
    // Entered before the wait, so equal replays arriving while this one queues can join it.
    inFlight_.emplace(hash, promise.get_future().share());
    ++waiting_;
    freed_.wait(lock, [this] { return running_ < config_.workers; });
    --waiting_;
    ++running_;
  }
  Playback result;
  // Were an exception to leave here, the slot and the map entry would never be released and the
  // joined callers would get a broken promise.
  try {
    result = play(bytes);
  } catch (const std::exception& e) {
    result = make(Playback::Kind::Failed, e.what());
  }
  // Set before the entry is erased, so a caller who still finds the entry is sure to get a result.
  promise.set_value(result);
  {
    std::lock_guard lock(mutex_);
    --running_;
    inFlight_.erase(hash);
  }
  freed_.notify_one();
  return result;
}

Playback Verifier::play(const std::string& bytes) {
  std::string path = (std::filesystem::path(config_.tempDir) / "replay-XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd < 0) return make(Playback::Kind::Failed, std::string("cannot create a temp file: ") + std::strerror(errno));
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(fd);
  if (written != bytes.size()) {
    unlink(path.c_str());
    return make(Playback::Kind::Failed, "cannot write the replay to a temp file");
  }
  const std::vector<std::string> argv{config_.gameExe, "--headless", "--verbose", "--replay", path};
  // ALSOFT_DRIVERS=null gives OpenAL Soft its silent output, so playback needs no sound device.
  const std::vector<std::string> env{"HOME=" + config_.tempDir, "ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin"};
  const ChildResult child = runChild(argv, env, config_.limits);
  unlink(path.c_str());
  if (!child.started) return make(Playback::Kind::Failed, "cannot start the game");
  // Out of wall-clock time with CPU time to spare means a loaded machine, not a bad replay: the
  // CPU limit (SIGXCPU) catches a replay that is too costly.
  if (child.timedOut) return make(Playback::Kind::Busy, "the playback ran out of time");
  // This flag and timedOut are tested before the signal, because both go with a SIGKILL from
  // runChild that would otherwise be reported as the playback's own end by signal.
  if (child.outputTooLong) return make(Playback::Kind::Overrun, "the playback printed too much");
  if (child.signal != 0)
    return make(Playback::Kind::Overrun, "the playback was ended by signal " + std::to_string(child.signal));
  if (child.exitStatus == app::kReplayDiffers)
    return make(Playback::Kind::Refused, "the game no longer matches the replay");
  if (child.exitStatus == kUnreadable) return make(Playback::Kind::Refused, "not a readable replay");
  if (child.exitStatus != 0)
    return make(Playback::Kind::Failed, "the game exited with status " + std::to_string(child.exitStatus));
  Playback p = make(Playback::Kind::Played, "");
  // levels is empty when no result line was printed, and reproduces then returns false.
  p.levels = readResults(child.output);
  return p;
}

}  // namespace board
