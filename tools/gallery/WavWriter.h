// Writes a clip as a 16-bit mono WAV file, for listening to and inspecting synthesised sounds
// during development (the engine itself never writes sound files).
#pragma once

#include <string>

namespace sl {

class AudioClip;

class WavWriter {
 public:
  // True when the file was written.
  static bool write(const AudioClip& clip, const std::string& path);
};

}  // namespace sl
