// The sound subsystem: owns the backend (OpenAL Soft or silent), every voice that sources
// start, the global pause, the master volume, the active listener, and a record of what played.
//
// Each frame, after the lateUpdate hooks, it works out every voice's gain, pitch and direction
// from its source and the active listener, applies the pauses, lets the backend's clock advance
// by the frame's real (unscaled) time, and releases voices that have ended. Sound runs on real
// time: the game's time scale does not slow it down.
//
// Pauses: a voice is held while its source is paused, while the global pause is on (unless its
// source ignores the listener pause), and while the application is paused (no exception).
// A held voice keeps its place and carries on from there when the pause ends.
//
// The host picks the backend: `engine.addSubsystem<AudioSystem>(AudioSystem::Mode::Auto)`.
// A plain engine without a host gets the silent backend through `of`, so tests never need a device.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace sl {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public Subsystem {
 public:
  enum class Mode {
    Auto,    // OpenAL when a device opens, otherwise silent (with one info line)
    OpenAL,  // OpenAL; a warning and silence when no device opens
    Silent,  // no device is touched
  };

  explicit AudioSystem(Mode mode = Mode::Silent);
  // Uses a backend the host made itself.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  static AudioSystem& of(Engine& engine) { return engine.subsystemOrAdd<AudioSystem>(); }

  // "openal" or "silent".
  std::string_view backendName() const { return backend_->name(); }
  bool usesOpenAL() const { return backendName() == "openal"; }
  AudioBackend& backend() { return *backend_; }

  // ---- global controls
  // The listener pause: holds every voice whose source does not ignore it, and releases them.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // Scales everything, 0 to 1.
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // The volume of one part of the mix (music or effects), 0 to 1, under the master volume.
  void setMixVolume(AudioSource::Mix mix, float volume);
  float mixVolume(AudioSource::Mix mix) const { return mixVolumes_[static_cast<size_t>(mix)]; }
  // The listener sounds are placed around: the most recently enabled one, or null.
  AudioListener* activeListener() const;

  // ---- what plays
  struct PlayRecord {
    std::string clip;
    std::string object;  // the source's object
    bool oneShot = false;
    uint64_t frame = 0;
    double time = 0;  // unscaled seconds
  };
  // The most recent plays (at most kHistoryLength), oldest first. Every request counts, also
  // one made while paused.
  static constexpr size_t kHistoryLength = 256;
  const std::deque<PlayRecord>& playHistory() const { return history_; }
  // How many times the clip of that name was played since the start (or the last clear).
  int playCount(std::string_view clipName) const;
  void clearHistory();

  struct VoiceInfo {
    std::string clip;
    std::string object;
    bool oneShot = false;
    bool held = false;                 // held by a pause of any kind
    float time = 0;                    // seconds into the clip
    AudioBackend::VoiceParams params;  // as last handed to the backend
  };
  std::vector<VoiceInfo> voices() const;
  // Voices sounding now (started, not ended, not held), of the clip of that name or of all
  // clips when the name is empty.
  int playingCount(std::string_view clipName = {}) const;

  // ---- frame hooks
  void afterLateUpdate(Engine& engine) override;
  void applicationPaused(Engine& engine, bool paused) override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Voice {
    uint32_t key = 0;
    AudioBackend::VoiceId backendId = 0;
    Ref<AudioSource> owner;
    std::shared_ptr<const AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1.0f;
    bool userPaused = false;
    bool held = false;
    AudioBackend::VoiceParams params;
  };

  // Used by AudioSource. Keys are never reused, so a stale key simply finds nothing.
  uint32_t startVoice(AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, bool oneShot, float volumeScale,
                      float offset);
  void stopVoice(uint32_t key);
  void stopVoicesOf(const AudioSource& owner);
  void setUserPaused(const AudioSource& owner, bool paused);
  bool voiceActive(uint32_t key) const;
  float voiceTime(uint32_t key) const;
  void seekVoice(uint32_t key, float seconds);
  int activeOneShots(const AudioSource& owner) const;
  // Used by AudioListener.
  void addListener(AudioListener* listener);
  void removeListener(AudioListener* listener);

  Voice* findVoice(uint32_t key);
  const Voice* findVoice(uint32_t key) const;
  AudioBackend::VoiceParams paramsFor(const AudioSource& source, float volumeScale, bool oneShot) const;
  bool shouldHold(const Voice& v) const;
  void refreshHold(Voice& v);
  void refreshAllHolds();
  void record(const AudioSource& owner, const AudioClip& clip, bool oneShot);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  uint32_t nextKey_ = 1;
  std::vector<Ref<AudioListener>> listeners_;
  bool paused_ = false;
  bool appPaused_ = false;
  float masterVolume_ = 1.0f;
  std::array<float, 2> mixVolumes_{1.0f, 1.0f};
  std::deque<PlayRecord> history_;
  std::unordered_map<std::string, int> playCounts_;
};

}  // namespace sl
