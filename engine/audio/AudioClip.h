// A mono sound made in code: 16-bit or float PCM samples at a sample rate, with a name.
// Clips are immutable once made and shared between sources through std::shared_ptr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip {
 public:
  enum class Format { Pcm16, Float32 };

  // Float samples are expected in [-1, 1]; values outside are clipped when played.
  static std::shared_ptr<AudioClip> fromFloat(std::string name, std::vector<float> samples, int sampleRate);
  static std::shared_ptr<AudioClip> fromPcm16(std::string name, std::vector<int16_t> samples, int sampleRate);

  const std::string& name() const { return name_; }
  Format format() const { return format_; }
  int sampleRate() const { return sampleRate_; }
  size_t sampleCount() const { return format_ == Format::Pcm16 ? pcm16_.size() : float_.size(); }
  // Length in seconds at a pitch of 1.
  float length() const;
  // One sample as a float in [-1, 1], whatever the storage.
  float sample(size_t index) const;
  // The samples as 16-bit PCM, converted (and clipped) when stored as floats.
  std::vector<int16_t> toPcm16() const;
  // A number no other clip of this run has: backends key their buffers by it.
  uint64_t id() const { return id_; }

 private:
  AudioClip(std::string name, Format format, int sampleRate);

  std::string name_;
  Format format_;
  int sampleRate_;
  uint64_t id_;
  std::vector<int16_t> pcm16_;
  std::vector<float> float_;
};

}  // namespace sl
