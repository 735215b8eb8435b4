// The backend that plays through OpenAL Soft. Each voice is an OpenAL source taken from a
// small pool; each clip is uploaded once as a 16-bit mono buffer and freed when the last
// reference to the clip is gone. Sources are listener-relative with distance attenuation off,
// because the audio system hands over final gains and listener-frame directions.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sl {

class OpenALAudioBackend : public AudioBackend {
 public:
  // At most this many voices sound at once; further starts are refused until one ends.
  static constexpr size_t kMaxVoices = 64;

  // Opens the default output device and makes a context current; null when no device opens.
  static std::unique_ptr<OpenALAudioBackend> open();
  ~OpenALAudioBackend() override;

  std::string_view name() const override { return "openal"; }
  VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params, float offset,
                     bool paused) override;
  void updateVoice(VoiceId voice, const VoiceParams& params) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void stopVoice(VoiceId voice) override;
  bool voiceEnded(VoiceId voice) const override;
  float voiceTime(VoiceId voice) const override;
  void seekVoice(VoiceId voice, float seconds) override;
  void setMasterGain(float gain) override;
  void advance(float seconds) override;

  // The name of the device that opened.
  const char* deviceName() const;
  // Number of OpenAL errors seen so far (each is also logged once per kind).
  int errorCount() const { return errorCount_; }

 private:
  OpenALAudioBackend(ALCdevice* device, ALCcontext* context);

  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);
  ALuint takeSource();
  void applyParams(ALuint source, const VoiceParams& params);
  ALint sourceState(ALuint source) const;
  bool check(const char* what) const;

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<ALuint> freeSources_;
  size_t sourceCount_ = 0;
  std::unordered_map<uint64_t, Buffer> buffers_;
  VoiceId nextId_ = 1;
  bool refusalLogged_ = false;
  mutable int errorCount_ = 0;
  mutable ALenum lastErrorLogged_ = AL_NO_ERROR;
};

}  // namespace sl
