// A backend that makes no sound but keeps every voice's clock: positions advance with the
// frame's real time times the pitch, paused voices stand still, non-looping voices end after
// their length and looping ones wrap. Headless runs and tests use it, so what "plays" can be
// checked without a sound device.
#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace sl {

class SilentAudioBackend : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params, float offset,
                     bool paused) override;
  void updateVoice(VoiceId voice, const VoiceParams& params) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void stopVoice(VoiceId voice) override;
  bool voiceEnded(VoiceId voice) const override;
  float voiceTime(VoiceId voice) const override;
  void seekVoice(VoiceId voice, float seconds) override;
  void setMasterGain(float gain) override { masterGain_ = gain; }
  void advance(float seconds) override;

  float masterGain() const { return masterGain_; }
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double time = 0;  // seconds into the clip
    bool paused = false;
    bool ended = false;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  float masterGain_ = 1.0f;
};

}  // namespace sl
