// Recording and playing back runs.
#include "app/Replay.h"

#include <cstring>

#include "content/PlayReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "game/meta/PrefKeys.h"

namespace app {
namespace {

// FNV-1a, 64 bits.
class Hash {
 public:
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the raw bytes of the value, so T must have no padding. Floats are compared by bit
  // pattern: 0.0 and -0.0 hash differently.
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  // The length goes in first, so that "ab" then "c" does not hash like "a" then "bc".
  void text(const std::string& s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
  uint64_t result() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// Walks the tree parent first. The child count goes in before the children, so the same objects
// nested differently give another sum; the order of siblings counts too.
void hashObject(Hash& h, const sl::Object& o) {
  h.text(o.name());
  h.value(o.activeSelf());
  const glm::vec3 p = o.localPosition();
  const glm::quat q = o.localRotation();
  h.value(p.x), h.value(p.y), h.value(p.z);
  h.value(q.w), h.value(q.x), h.value(q.y), h.value(q.z);
  h.value(o.children().size());
  for (const auto& c : o.children()) hashObject(h, *c);
}

}  // namespace

sl::prefs::Entries replayedStore(const sl::prefs::Entries& store) {
  sl::prefs::Entries kept;
  for (const auto& [key, v] : store)
    if (!prefkeys::isBoardKey(key)) kept.emplace(key, v);
  return kept;
}

uint64_t stateChecksum(const sl::Engine& engine) {
  Hash h;
  const sl::Time& t = engine.time();
  h.value(t.frameCount());
  h.value(t.time());
  h.value(t.fixedStepCount());
  h.value(t.timeScale());
  h.value(const_cast<sl::Engine&>(engine).random().peek());
  h.value(engine.activeSceneIndex());
  h.value(engine.roots().size());
  for (const auto& r : engine.roots()) hashObject(h, *r);
  if (const auto* prefs = engine.subsystem<sl::Preferences>()) {
    for (const auto& [key, v] : const_cast<sl::Preferences*>(prefs)->store().entries()) {
      // Skips the keys that replayedStore() drops. The recorded run may hold them while its replay
      // does not, and both must give the same sum.
      if (prefkeys::isBoardKey(key)) continue;
      h.text(key);
      h.value(v.type);
      h.value(v.bits);
    }
  }
  return h.result();
}

// ---- recording

ReplayRecorder::ReplayRecorder(sl::Engine& engine, ReplayWriter& writer)
    : engine_(engine), writer_(writer), levelsFinished_(content::finishedLevelCount()) {
  sl::Input::of(engine_).onFrameFed = [this](const sl::Input::FrameFeed& feed) {
    ReplayFrame f;
    f.frame = engine_.time().frameCount();
    f.timeStep = engine_.time().unscaledDeltaTime();
    // A frame without events or focus changes that ran at the configured step gets no record. In
    // playback beforeFrame() fills such gaps with the header's frameTime, so the two steps must be
    // equal.
    if (feed.events.empty() && feed.focusChanges.empty() && f.timeStep == engine_.config().frameTime) return;
    f.focusChanges = feed.focusChanges;
    f.events = feed.events;
    writer_.writeFrame(f);
  };
}

ReplayRecorder::~ReplayRecorder() {
  finish();
  // The callback holds this, so it must not outlive the recorder. The Input subsystem may already
  // be gone here, hence the lookup by pointer.
  if (auto* in = engine_.subsystem<sl::Input>()) in->onFrameFed = nullptr;
}

void ReplayRecorder::afterFrame() {
  const uint64_t frame = engine_.time().frameCount();
  // A level's end is checked too, in its own frame: a recording read while the session goes on
  // (the leaderboard sends it) then reaches every level that has ended, not only the last
  // periodic check before it.
  const int finished = content::finishedLevelCount();
  const bool levelEnded = finished != levelsFinished_;
  levelsFinished_ = finished;
  // One condition covers both reasons, so a level that ends on an interval frame still gives one
  // check. parseReplay() takes a second check for the same frame as damage.
  if (frame % kCheckInterval == 0 || levelEnded) writer_.writeCheck({frame, stateChecksum(engine_)});
}

void ReplayRecorder::finish() {
  // The destructor calls this again after an explicit finish(); the flag keeps the end record
  // single.
  if (finished_) return;
  finished_ = true;
  writer_.writeEnd(engine_.time().frameCount());
  writer_.close();
}

// ---- playback

ReplayPlayer::ReplayPlayer(sl::Engine& engine, const ReplayData& data) : engine_(engine), data_(data) {
  // Only looks at the record that beforeFrame() has moved to, so beforeFrame() must run first in
  // each frame. A frame without a record gets no events.
  sl::Input::of(engine_).playbackFeed = [this] {
    const ReplayFrame* f = frameRecord(engine_.time().frameCount());
    return f ? f->events : std::vector<sl::Input::Event>{};
  };
}

ReplayPlayer::~ReplayPlayer() {
  if (auto* in = engine_.subsystem<sl::Input>()) in->playbackFeed = nullptr;
}

const ReplayFrame* ReplayPlayer::frameRecord(uint64_t frame) const {
  if (nextFrame_ < data_.frames.size() && data_.frames[nextFrame_].frame == frame) return &data_.frames[nextFrame_];
  return nullptr;
}

float ReplayPlayer::beforeFrame() {
  // The engine has not counted the coming frame yet, hence the + 1. With the count at 41 and
  // records for 40 and 42, the loop skips 40 and the step of 42 is returned.
  const uint64_t frame = engine_.time().frameCount() + 1;
  while (nextFrame_ < data_.frames.size() && data_.frames[nextFrame_].frame < frame) ++nextFrame_;
  const ReplayFrame* f = frameRecord(frame);
  if (!f) return data_.header.frameTime;
  for (bool lost : f->focusChanges) engine_.setApplicationPaused(lost);
  return f->timeStep;
}

bool ReplayPlayer::afterFrame() {
  // The frame has been counted by now, so there is no + 1 as in beforeFrame(). Frames without a
  // check pass.
  const uint64_t frame = engine_.time().frameCount();
  while (nextCheck_ < data_.checks.size() && data_.checks[nextCheck_].frame < frame) ++nextCheck_;
  if (nextCheck_ < data_.checks.size() && data_.checks[nextCheck_].frame == frame) {
    const uint64_t sum = stateChecksum(engine_);
    if (sum != data_.checks[nextCheck_].checksum) {
      mismatch_ =
          "the replay differs from the record at frame " + std::to_string(frame) +
          (lastMatch_ ? " (it last matched at frame " + std::to_string(lastMatch_) + ")" : " (the first check)");
      return false;
    }
    // Checks read from a file start at frame 1, so 0 can stand for "no match yet" in the message
    // above.
    lastMatch_ = frame;
  }
  return true;
}

bool ReplayPlayer::done() const { return engine_.time().frameCount() >= data_.lastFrame(); }

}  // namespace app
