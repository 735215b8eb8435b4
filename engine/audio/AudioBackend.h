// The interface between the audio system and whatever makes the sound: OpenAL Soft on a real
// device, or a silent stand-in that only keeps time.
//
// A backend plays voices: one clip each, with a gain, a pitch, a loop flag and a direction in
// the listener's frame. The audio system does the positional work (distance attenuation and the
// 2D/3D blend) itself, so every backend hears the same numbers and the silent one can report them.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace sl {

class AudioClip;

class AudioBackend {
 public:
  using VoiceId = uint32_t;  // 0 is never a voice

  // What one voice sounds like this frame.
  struct VoiceParams {
    float gain = 1.0f;   // final gain of the voice, before the master volume
    float pitch = 1.0f;  // playback rate; 2 plays an octave up and twice as fast
    bool loop = false;
    // Unit vector from the listener towards the sound, in the listener's frame (right +X, up +Y,
    // forward -Z). Straight ahead is a centred, non-positional sound.
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
  };

  virtual ~AudioBackend() = default;
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  virtual std::string_view name() const = 0;

  // Starts a clip `offset` seconds in, paused when asked. Returns 0 when no voice is free.
  virtual VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params, float offset,
                             bool paused) = 0;
  virtual void updateVoice(VoiceId voice, const VoiceParams& params) = 0;
  virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
  // Stops the voice and frees it; the id is not valid afterwards.
  virtual void stopVoice(VoiceId voice) = 0;
  // True once a non-looping voice has played to its end (or the voice is unknown).
  virtual bool voiceEnded(VoiceId voice) const = 0;
  // Seconds into the clip.
  virtual float voiceTime(VoiceId voice) const = 0;
  virtual void seekVoice(VoiceId voice, float seconds) = 0;

  virtual void setMasterGain(float gain) = 0;
  // Called once a frame with the real seconds that passed; the silent backend's clock.
  virtual void advance(float seconds) = 0;
};

}  // namespace sl
