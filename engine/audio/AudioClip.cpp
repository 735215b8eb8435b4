// Mono PCM clips: construction, sample access and the samples for upload.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
// Builds clips in one of two forms, stored 16-bit samples or a bare count of silent ones, and
// reads either back as floats or as PCM. The factories go through the private constructor, which
// settles the rate and takes the next id, then fill one store and leave the other empty. Length,
// sample reads and export rely on that split.
uint64_t g_nextClipId = 1;

int16_t toInt16(float v) {
  const float c = std::clamp(v, -1.0f, 1.0f);
  // Without the clamp, 1.5 would round to 49151, which does not fit in 16 bits.
  return static_cast<int16_t>(std::lround(c * 32767.0f));
}
}  // namespace

// The fallback rate keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100), id_(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, const std::vector<float>& samples, int sampleRate) {
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), sampleRate));
  c->pcm16_.resize(samples.size());
  std::transform(samples.begin(), samples.end(), c->pcm16_.begin(), toInt16);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, std::vector<int16_t> samples, int sampleRate) {
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), sampleRate));
  c->pcm16_ = std::move(samples);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, size_t samples, int sampleRate) {
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), sampleRate));
  c->silentSamples_ = samples;
  return c;
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(sampleCount()) / sampleRate_); }

float AudioClip::sample(size_t index) const {
  if (index >= pcm16_.size()) return 0.0f;  // past the end, or silence
  return static_cast<float>(pcm16_[index]) / 32768.0f;
}

std::vector<int16_t> AudioClip::toPcm16() const {
  if (silentSamples_ > 0) return std::vector<int16_t>(silentSamples_, 0);
  return pcm16_;
}

}  // namespace sl
