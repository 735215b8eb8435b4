// The silent backend's voice clocks.
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace sl {

// Stands in for playback with a clock per voice, measured in seconds into its clip. startVoice
// places the clock, advance() moves it on and either wraps it or marks the voice ended, and the
// queries read the result. An ended voice stays in the map until stopVoice removes it. Calls on an
// unknown id do nothing, and the queries report it as ended at time 0.
AudioBackend::VoiceId SilentAudioBackend::startVoice(const std::shared_ptr<const AudioClip>& clip,
                                                     const VoiceParams& params, float offset, bool paused) {
  if (!clip) return 0;
  const VoiceId id = nextId_++;
  Voice& v = voices_[id];
  v.clip = clip;
  v.params = params;
  v.paused = paused;
  v.time = std::clamp(static_cast<double>(offset), 0.0, static_cast<double>(clip->length()));
  v.ended = clip->sampleCount() == 0;
  return id;
}

void SilentAudioBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::stopVoice(VoiceId voice) { voices_.erase(voice); }

bool SilentAudioBackend::voiceEnded(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() || it->second.ended;
}

float SilentAudioBackend::voiceTime(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() || it->second.ended ? 0.0f : static_cast<float>(it->second.time);
}

void SilentAudioBackend::seekVoice(VoiceId voice, float seconds) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.ended) return;
  it->second.time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(it->second.clip->length()));
}

void SilentAudioBackend::advance(float seconds) {
  for (auto& [id, v] : voices_) {
    if (v.paused || v.ended) continue;
    const double length = v.clip->length();
    // A negative pitch counts as 0, so the clock never runs backwards on a positive step.
    v.time += static_cast<double>(seconds) * std::max(0.0f, v.params.pitch);
    if (v.time < length) continue;
    // The remainder keeps the overshoot: in a 2 s loop, a clock reaching 2.2 goes on from 0.2. The
    // length test keeps fmod from dividing by zero.
    if (v.params.loop && length > 0)
      v.time = std::fmod(v.time, length);
    else
      v.ended = true;
  }
}

}  // namespace sl
