// The gallery's sounds: every clip of the sound bank as DIR/<name>.wav, for listening to and
// for sox.
#include <iostream>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/WavWriter.h"

namespace gallery {
namespace {

bool takeSounds(const std::string& dir) {
  return sl::WavWriter::writeAll(dir, content::SoundBank::names(),
                                 [](const std::string& name) { return content::SoundBank::get(name); });
}

}  // namespace

const std::vector<Set>& soundSets() {
  static const std::vector<Set> sets = {
      {"sounds", "every sound of the game's sound bank, as WAV", takeSounds},
  };
  return sets;
}

}  // namespace gallery
