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
  bool ok = true;
  for (const std::string& name : content::SoundBank::names()) {
    const std::string path = dir + "/" + name + ".wav";
    if (sl::WavWriter::write(*content::SoundBank::get(name), path)) {
      std::cout << path << '\n';
    } else {
      std::cerr << "gallery: cannot write " << path << '\n';
      ok = false;
    }
  }
  return ok;
}

}  // namespace

const std::vector<Set>& soundSets() {
  static const std::vector<Set> sets = {
      {"sounds", "every sound of the game's sound bank, as WAV", takeSounds},
  };
  return sets;
}

}  // namespace gallery
