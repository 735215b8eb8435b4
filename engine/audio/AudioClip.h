// A mono sound made in code: 16-bit PCM samples at a sample rate, with a name, or silence of a
// length that holds no samples. Clips are immutable once made and shared between sources through
// std::shared_ptr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip {
 public:
  // Float samples are expected in [-1, 1]; values outside are clipped. They are kept as 16-bit
  // samples, as they are played: half the memory, and what a 16-bit buffer is given anyway.
  static std::shared_ptr<AudioClip> fromFloat(std::string name, const std::vector<float>& samples, int sampleRate);
  static std::shared_ptr<AudioClip> fromPcm16(std::string name, std::vector<int16_t> samples, int sampleRate);
  // `samples` samples of silence, kept as a count alone.
  static std::shared_ptr<AudioClip> silence(std::string name, size_t samples, int sampleRate);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  size_t sampleCount() const { return pcm16_.size() + silentSamples_; }
  // Length in seconds at a pitch of 1.
  float length() const;
  // One sample as a float in [-1, 1], whatever the storage.
  float sample(size_t index) const;
  // The samples as 16-bit PCM.
  std::vector<int16_t> toPcm16() const;
  // A number no other clip of this run has: backends key their buffers by it.
  uint64_t id() const { return id_; }

 private:
  AudioClip(std::string name, int sampleRate);

  std::string name_;
  int sampleRate_;
  uint64_t id_;
  std::vector<int16_t> pcm16_;
  size_t silentSamples_ = 0;  // a silent clip's length, with no samples kept
};

}  // namespace sl
