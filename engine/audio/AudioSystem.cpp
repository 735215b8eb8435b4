// The audio system: backend choice, voice bookkeeping, pauses, positional gains and the
// record of what played.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace sl {
namespace {

// Keeps a list of voices, each tying a backend voice to the source that asked for it, and once a
// frame turns source and listener state into the numbers the backend plays. A request is recorded,
// given its parameters and hold state, and joins the list only if the backend had a voice free.
// The pauses merge into one held flag per voice. Code that drops a voice from the list also stops
// it in the backend, so the two stay in step. A silent backend fills in when none is given or
// opens, so calls need no null check.
std::unique_ptr<AudioBackend> makeBackend(AudioSystem::Mode mode) {
  if (mode == AudioSystem::Mode::Silent) return std::make_unique<SilentAudioBackend>();
  if (auto al = OpenALAudioBackend::open()) {
    log::info("audio: playing through OpenAL on '", al->deviceName(), "'");
    return al;
  }
  if (mode == AudioSystem::Mode::OpenAL)
    log::warning("audio: no OpenAL device opened; sound is silent");
  else
    log::info("audio: no sound device opened; sound is silent");
  return std::make_unique<SilentAudioBackend>();
}

constexpr glm::vec3 kAhead{0.0f, 0.0f, -1.0f};

}  // namespace

AudioSystem::AudioSystem(Mode mode) : AudioSystem(makeBackend(mode)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) backend_->stopVoice(v.backendId);
  voices_.clear();
}

// ---- global controls

void AudioSystem::setPaused(bool paused) {
  paused_ = paused;
  refreshAllHolds();
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setMasterGain(masterVolume_);
}

void AudioSystem::setMixVolume(AudioSource::Mix mix, float volume) {
  // Playing voices take it in the frame's gain update.
  mixVolumes_[static_cast<size_t>(mix)] = std::clamp(volume, 0.0f, 1.0f);
}

AudioListener* AudioSystem::activeListener() const {
  // Searches from the newest backwards and skips references that have gone null, so when the
  // latest listener goes away the one enabled before it takes over.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get()) return l;
  return nullptr;
}

void AudioSystem::addListener(AudioListener* listener) {
  // Removing first keeps a listener listed once and moves a re-enabled one to the end, where it
  // becomes the active one.
  removeListener(listener);
  listeners_.push_back(listener);
}

void AudioSystem::removeListener(AudioListener* listener) {
  std::erase_if(listeners_, [listener](const Ref<AudioListener>& r) { return !r || r.get() == listener; });
}

// ---- what plays

int AudioSystem::playCount(std::string_view clipName) const {
  auto it = playCounts_.find(std::string(clipName));
  return it == playCounts_.end() ? 0 : it->second;
}

void AudioSystem::clearHistory() {
  history_.clear();
  playCounts_.clear();
}

void AudioSystem::record(const AudioSource& owner, const AudioClip& clip, bool oneShot) {
  const Time& t = owner.engine().time();
  history_.push_back(PlayRecord{clip.name(), owner.object().name(), oneShot, t.frameCount(), t.unscaledTime()});
  // Only the history is trimmed; the counts are kept apart, so playCount() can go beyond
  // kHistoryLength.
  if (history_.size() > kHistoryLength) history_.pop_front();
  ++playCounts_[clip.name()];
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::voices() const {
  std::vector<VoiceInfo> out;
  out.reserve(voices_.size());
  for (const Voice& v : voices_) {
    // A voice that has ended stays in the list until the frame's sweep, so it has to be filtered
    // out here.
    if (backend_->voiceEnded(v.backendId)) continue;
    const AudioSource* owner = v.owner.get();
    out.push_back(VoiceInfo{v.clip->name(), owner ? owner->object().name() : std::string(), v.oneShot, v.held,
                            backend_->voiceTime(v.backendId), v.params});
  }
  return out;
}

int AudioSystem::playingCount(std::string_view clipName) const {
  int n = 0;
  for (const Voice& v : voices_)
    if (!v.held && !backend_->voiceEnded(v.backendId) && (clipName.empty() || v.clip->name() == clipName)) ++n;
  return n;
}

// ---- voices

AudioSystem::Voice* AudioSystem::findVoice(uint32_t key) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.key == key; });
  return key != 0 && it != voices_.end() ? &*it : nullptr;
}

const AudioSystem::Voice* AudioSystem::findVoice(uint32_t key) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.key == key; });
  return key != 0 && it != voices_.end() ? &*it : nullptr;
}

uint32_t AudioSystem::startVoice(AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
                                 float volumeScale, float offset) {
  if (!clip) return 0;
  // Recorded before the backend is asked, so a request counts even when no voice is free and 0 is
  // returned.
  record(owner, *clip, oneShot);
  Voice v;
  v.owner = &owner;
  v.clip = clip;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  v.params = paramsFor(owner, volumeScale, oneShot);
  // Needs the owner set above, since the source may ignore the global pause. Deciding before the
  // start lets a sound requested during a pause begin held, with nothing heard first.
  v.held = shouldHold(v);
  v.backendId = backend_->startVoice(clip, v.params, offset, v.held);
  if (v.backendId == 0) return 0;
  v.key = nextKey_++;
  voices_.push_back(std::move(v));
  return voices_.back().key;
}

void AudioSystem::stopVoice(uint32_t key) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.key == key; });
  if (it == voices_.end()) return;
  backend_->stopVoice(it->backendId);
  voices_.erase(it);
}

void AudioSystem::stopVoicesOf(const AudioSource& owner) {
  // The predicate runs once per voice, so stopping the backend voice inside it happens once for
  // each one erased.
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner.get() != &owner) return false;
    backend_->stopVoice(v.backendId);
    return true;
  });
}

void AudioSystem::setUserPaused(const AudioSource& owner, bool paused) {
  for (Voice& v : voices_) {
    if (v.owner.get() != &owner) continue;
    v.userPaused = paused;
    refreshHold(v);
  }
}

bool AudioSystem::voiceActive(uint32_t key) const {
  const Voice* v = findVoice(key);
  return v && !backend_->voiceEnded(v->backendId);
}

float AudioSystem::voiceTime(uint32_t key) const {
  const Voice* v = findVoice(key);
  return v ? backend_->voiceTime(v->backendId) : 0.0f;
}

void AudioSystem::seekVoice(uint32_t key, float seconds) {
  if (const Voice* v = findVoice(key)) backend_->seekVoice(v->backendId, seconds);
}

int AudioSystem::activeOneShots(const AudioSource& owner) const {
  int n = 0;
  for (const Voice& v : voices_)
    if (v.oneShot && v.owner.get() == &owner && !backend_->voiceEnded(v.backendId)) ++n;
  return n;
}

// ---- pauses

bool AudioSystem::shouldHold(const Voice& v) const {
  if (v.userPaused || appPaused_) return true;
  const AudioSource* owner = v.owner.get();
  // A voice whose source is gone cannot claim the exemption, so the global pause holds it.
  return paused_ && !(owner && owner->ignoreListenerPause);
}

void AudioSystem::refreshHold(Voice& v) {
  const bool hold = shouldHold(v);
  // The backend hears only about changes. When one pause ends while another still applies, the
  // voice stays held and nothing is sent.
  if (hold == v.held) return;
  v.held = hold;
  backend_->setVoicePaused(v.backendId, hold);
}

void AudioSystem::refreshAllHolds() {
  for (Voice& v : voices_) refreshHold(v);
}

void AudioSystem::applicationPaused(Engine&, bool paused) {
  appPaused_ = paused;
  refreshAllHolds();
}

// ---- positions

AudioBackend::VoiceParams AudioSystem::paramsFor(const AudioSource& source, float volumeScale, bool oneShot) const {
  AudioBackend::VoiceParams p;
  p.pitch = std::clamp(source.pitch, 0.05f, 8.0f);
  p.loop = source.loop && !oneShot;
  // volumeScale has no upper limit, so a one-shot at volume 0.5 and scale 3 reaches a gain of 1.5
  // before the mix volume.
  float gain = std::clamp(source.volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale) * mixVolume(source.mix);
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  if (blend > 0.0f) {
    // With no active listener, sounds are placed around the world origin, facing -Z.
    glm::vec3 listenerPos(0.0f);
    glm::quat listenerRot(1.0f, 0.0f, 0.0f, 0.0f);
    if (const AudioListener* l = activeListener()) {
      listenerPos = l->object().position();
      listenerRot = l->object().rotation();
    }
    // Undoing the listener's rotation takes the world offset into its own frame. For a listener
    // turned to face -X, a sound further along -X comes out at -Z, straight ahead.
    const glm::vec3 rel = glm::inverse(listenerRot) * (source.object().position() - listenerPos);
    const float d = glm::length(rel);
    // Inverse-distance roll-off: full volume inside minDistance, minDistance / d beyond it,
    // and no further drop past maxDistance.
    const float minD = std::max(1e-3f, source.minDistance);
    // Keeps the far limit from falling below the near one, so the attenuation stays at or below 1.
    // With minDistance 2, a sound at 8 gets 2 / 8 = 0.25, but with maxDistance 5 it stops fading
    // at 2 / 5 = 0.4.
    const float maxD = std::max(minD, source.maxDistance);
    const float attenuation = d <= minD ? 1.0f : minD / std::min(d, maxD);
    // Moves from no fading at blend 0 to the full attenuation at blend 1: attenuation 0.25 at
    // blend 0.5 gives a factor of 0.625.
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    // On top of the listener there is no direction to normalise, so the default straight ahead
    // stays.
    if (d > 1e-4f) {
      // Panning follows the blend: a 2D sound sits straight ahead, a 3D one where it is.
      const glm::vec3 dir = kAhead + (rel / d - kAhead) * blend;
      const float len = glm::length(dir);
      // A sound directly behind at blend 0.5 cancels to a zero vector; it too keeps the default
      // direction.
      if (len > 1e-4f) p.direction = dir / len;
    }
  }
  p.gain = gain;
  return p;
}

// ---- frame

void AudioSystem::afterLateUpdate(Engine& engine) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    const AudioSource* owner = it->owner.get();
    // The source was destroyed without its voice being stopped, so there is nothing left to read
    // parameters from.
    if (!owner) {
      backend_->stopVoice(it->backendId);
      it = voices_.erase(it);
      continue;
    }
    it->params = paramsFor(*owner, it->volumeScale, it->oneShot);
    backend_->updateVoice(it->backendId, it->params);
    // Checked every frame because ignoreListenerPause is a plain field that can change without a
    // call to this system.
    refreshHold(*it);
    ++it;
  }
  backend_->advance(engine.time().unscaledDeltaTime());
  // Runs after the clock has moved, so a voice that ends in this step is released in the same
  // frame. Stopping it gives the backend voice back, and its key then finds nothing.
  std::erase_if(voices_, [&](const Voice& v) {
    if (!backend_->voiceEnded(v.backendId)) return false;
    backend_->stopVoice(v.backendId);
    return true;
  });
}

}  // namespace sl
