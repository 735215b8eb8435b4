// Writes a clip as a 16-bit mono WAV file, for listening to and inspecting synthesised sounds
// during development (the engine itself never writes sound files).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip;

class WavWriter {
 public:
  // True when the file was written.
  static bool write(const AudioClip& clip, const std::string& path);
  // Writes DIR/NAME.wav for each name's clip and prints each file written (or why not); true
  // when all were written.
  static bool writeAll(const std::string& dir, const std::vector<std::string>& names,
                       const std::function<std::shared_ptr<const AudioClip>(const std::string&)>& clipOf);
};

}  // namespace sl
