// OpenAL Soft playback: device and context, the source pool, clip buffers and voice control.
#include "engine/audio/OpenALAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sl {
namespace {
// OpenAL refuses an offset at or past the end, so the latest allowed is the last sample.
float lastOffset(const AudioClip& clip, float seconds) {
  // A clip of 44100 samples at 44100 Hz gives 44099 / 44100, just under one second. The clip must
  // hold at least one sample, which startVoice checks before a voice can exist.
  const float last = static_cast<float>(clip.sampleCount() - 1) / static_cast<float>(clip.sampleRate());
  return std::clamp(seconds, 0.0f, last);
}
}  // namespace

// A failed step undoes the earlier ones, context before device, and returns null. The constructor
// makes OpenAL calls, so it runs only once the context is current.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context));
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  // Gains arrive already attenuated; OpenAL's own distance model stays out of the way.
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, 1.0f);
  check("setting up the listener");
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. Voices in use are stopped, detached and moved to the free list, so one call deletes the
// whole pool. The context stops being current before it is destroyed, and the device closes last.
OpenALAudioBackend::~OpenALAudioBackend() {
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
  }
  voices_.clear();
  if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

const char* OpenALAudioBackend::deviceName() const {
  const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return n ? n : "";
}

// alGetError clears the error it returns, so one check covers the calls made since the previous
// one. Each failed check is counted, but a run of the same error is logged once.
bool OpenALAudioBackend::check(const char* what) const {
  const ALenum err = alGetError();
  if (err == AL_NO_ERROR) return true;
  ++errorCount_;
  if (err != lastErrorLogged_) {
    lastErrorLogged_ = err;
    const ALchar* text = alGetString(err);
    log::warning("OpenAL error while ", what, ": ", text ? text : "unknown");
  }
  return false;
}

// Uploads a clip the first time its id is asked for and reuses that buffer afterwards. Returns 0
// on failure with nothing cached, so a later start tries again.
ALuint OpenALAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (!check("creating a buffer")) return 0;
  const std::vector<int16_t> pcm = clip->toPcm16();
  // The size is in bytes: 1000 samples make 2000. OpenAL copies the data, so pcm can be dropped
  // after the call.
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->sampleRate());
  if (!check("uploading a clip")) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // The entry refers to the clip weakly, so the cache does not keep it alive and advance() can
  // tell when it is gone.
  buffers_[clip->id()] = Buffer{clip, buffer};
  return buffer;
}

ALuint OpenALAudioBackend::takeSource() {
  if (!freeSources_.empty()) {
    const ALuint s = freeSources_.back();
    freeSources_.pop_back();
    return s;
  }
  // sourceCount_ counts the sources created, idle ones included, so taking one from the free list
  // leaves it unchanged.
  if (sourceCount_ >= kMaxVoices) return 0;
  ALuint s = 0;
  alGenSources(1, &s);
  if (!check("creating a source")) return 0;
  ++sourceCount_;
  // Both settings stay with the source when it is reused, so they are made once, at creation.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  check("setting up a source");
  return s;
}

// OpenAL rejects a negative gain and a pitch that is not positive, so both are bounded here: a
// pitch of 0 plays at 0.05.
void OpenALAudioBackend::applyParams(ALuint source, const VoiceParams& p) {
  alSourcef(source, AL_GAIN, std::max(0.0f, p.gain));
  alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.05f, 8.0f));
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  alSource3f(source, AL_POSITION, p.direction.x, p.direction.y, p.direction.z);
}

ALint OpenALAudioBackend::sourceState(ALuint source) const {
  // If the query fails, this value stands and the voice reads as ended.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

AudioBackend::VoiceId OpenALAudioBackend::startVoice(const std::shared_ptr<const AudioClip>& clip,
                                                     const VoiceParams& params, float offset, bool paused) {
  if (!clip || clip->sampleCount() == 0) return 0;
  const ALuint buffer = bufferFor(clip);
  if (!buffer) return 0;
  const ALuint source = takeSource();
  if (!source) {
    if (!refusalLogged_) log::warning("audio: all ", kMaxVoices, " voices are busy; a sound was dropped");
    refusalLogged_ = true;
    return 0;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  applyParams(source, params);
  // On a source that has not played yet, the offset takes effect when it starts.
  alSourcef(source, AL_SEC_OFFSET, lastOffset(*clip, offset));
  // A voice left paused stays in AL_INITIAL, which voiceEnded() does not take for an end.
  if (!paused) alSourcePlay(source);
  if (!check("starting a voice")) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
    return 0;
  }
  const VoiceId id = nextId_++;
  // Sharing ownership of the clip keeps the buffer's weak reference from expiring while the voice
  // exists.
  voices_[id] = Voice{source, clip};
  return id;
}

void OpenALAudioBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  applyParams(it->second.source, params);
  check("updating a voice");
}

void OpenALAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const ALuint s = it->second.source;
  const ALint state = sourceState(s);
  // A source that has played to its end matches neither test, so unpausing does not replay it.
  if (paused && state == AL_PLAYING) alSourcePause(s);
  // A voice started paused is still in its initial state; playing it honours the set offset.
  if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(s);
  check("pausing a voice");
}

void OpenALAudioBackend::stopVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const ALuint s = it->second.source;
  alSourceStop(s);
  // Rewinding returns the source to AL_INITIAL. If it went back to the pool as AL_STOPPED, the
  // next voice started paused on it would read as ended at once and could not be unpaused.
  alSourceRewind(s);
  alSourcei(s, AL_BUFFER, 0);
  check("stopping a voice");
  freeSources_.push_back(s);
  voices_.erase(it);
}

bool OpenALAudioBackend::voiceEnded(VoiceId voice) const {
  auto it = voices_.find(voice);
  // An unknown or already stopped id counts as ended, so callers need not track which ids are
  // still valid.
  return it == voices_.end() || sourceState(it->second.source) == AL_STOPPED;
}

float OpenALAudioBackend::voiceTime(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0.0f;
  ALfloat t = 0;
  alGetSourcef(it->second.source, AL_SEC_OFFSET, &t);
  return t;
}

void OpenALAudioBackend::seekVoice(VoiceId voice, float seconds) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourcef(it->second.source, AL_SEC_OFFSET, lastOffset(*it->second.clip, seconds));
  check("seeking a voice");
}

void OpenALAudioBackend::setMasterGain(float gain) {
  alListenerf(AL_GAIN, std::max(0.0f, gain));
  check("setting the master volume");
}

void OpenALAudioBackend::advance(float) {
  // Real time drives OpenAL; here only buffers whose clips are gone are released. A playing
  // voice holds its clip, so no released buffer is still attached to a source.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      // The buffer's name lives in the map entry, so it is deleted before the entry is erased.
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
  check("releasing buffers");
}

}  // namespace sl
