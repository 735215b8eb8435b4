// The audio source component: it asks the audio system for voices and keeps the key of its
// main one.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace sl {

// Turns play requests into voices held by the audio system and stores a key for the main one
// alone; one-shots are reached through their owner. Starting a sound adds the audio system if the
// engine has none, while the other calls just look it up and leave voices alone when it is absent.
// Key 0 means no main voice, and time() falls back to the stored start time once the main voice is
// gone.
bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  log::warning("audio: cannot ", what, " on the disabled audio source of '", object().name(), "'");
  return false;
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  AudioSystem& sys = AudioSystem::of(engine());
  // Stopping first means a restart does not layer two copies; key 0 or a stale key matches no
  // voice.
  sys.stopVoice(voice_);
  voice_ = 0;
  paused_ = false;
  if (!clip) return;
  voice_ = sys.startVoice(*this, clip, false, 1.0f, startTime_);
  // The offset is used up: after setTime(3) while stopped, this play begins at 3 s and a plain
  // replay at 0.
  startTime_ = 0.0f;
}

void AudioSource::stop() {
  if (AudioSystem* sys = engine().subsystem<AudioSystem>()) sys->stopVoicesOf(*this);
  voice_ = 0;
  paused_ = false;
  startTime_ = 0.0f;
}

void AudioSource::pause() {
  paused_ = true;
  if (AudioSystem* sys = engine().subsystem<AudioSystem>()) sys->setUserPaused(*this, true);
}

void AudioSource::unPause() {
  paused_ = false;
  if (AudioSystem* sys = engine().subsystem<AudioSystem>()) sys->setUserPaused(*this, false);
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !canPlay("play a one-shot")) return;
  AudioSystem::of(engine()).startVoice(*this, oneShot, true, volumeScale, 0.0f);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* sys = engine().subsystem<AudioSystem>();
  return !paused_ && sys && sys->voiceActive(voice_);
}

int AudioSource::oneShotsPlaying() const {
  const AudioSystem* sys = engine().subsystem<AudioSystem>();
  return sys ? sys->activeOneShots(*this) : 0;
}

float AudioSource::time() const {
  const AudioSystem* sys = engine().subsystem<AudioSystem>();
  if (sys && sys->voiceActive(voice_)) return sys->voiceTime(voice_);
  return startTime_;
}

void AudioSource::setTime(float seconds) {
  AudioSystem* sys = engine().subsystem<AudioSystem>();
  if (sys && sys->voiceActive(voice_)) {
    sys->seekVoice(voice_, std::max(0.0f, seconds));
    return;
  }
  // Without a clip there is no length to clamp to.
  startTime_ = clip ? std::clamp(seconds, 0.0f, clip->length()) : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnAwake && !awakePlayed_) {
    // Set even when play() finds no clip, so enabling again later will not retry.
    awakePlayed_ = true;
    play();
  }
}

// Unlike stop(), this keeps startTime_, so a chosen start point survives disabling.
void AudioSource::onDisable() {
  if (AudioSystem* sys = engine().subsystem<AudioSystem>()) sys->stopVoicesOf(*this);
  voice_ = 0;
  paused_ = false;
}

}  // namespace sl
