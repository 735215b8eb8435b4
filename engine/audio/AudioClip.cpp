// Mono PCM clips: construction, sample access and conversion to 16-bit for upload.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
uint64_t g_nextClipId = 1;

int16_t toInt16(float v) {
  const float c = std::clamp(v, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(c * 32767.0f));
}
}  // namespace

AudioClip::AudioClip(std::string name, Format format, int sampleRate)
    : name_(std::move(name)), format_(format), sampleRate_(sampleRate > 0 ? sampleRate : 44100), id_(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, std::vector<float> samples, int sampleRate) {
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), Format::Float32, sampleRate));
  c->float_ = std::move(samples);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, std::vector<int16_t> samples, int sampleRate) {
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), Format::Pcm16, sampleRate));
  c->pcm16_ = std::move(samples);
  return c;
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(sampleCount()) / sampleRate_); }

float AudioClip::sample(size_t index) const {
  if (index >= sampleCount()) return 0.0f;
  if (format_ == Format::Pcm16) return static_cast<float>(pcm16_[index]) / 32768.0f;
  return float_[index];
}

std::vector<int16_t> AudioClip::toPcm16() const {
  if (format_ == Format::Pcm16) return pcm16_;
  std::vector<int16_t> out(float_.size());
  std::transform(float_.begin(), float_.end(), out.begin(), toInt16);
  return out;
}

}  // namespace sl
