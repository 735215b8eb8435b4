// A minimal RIFF/WAVE writer: the 44-byte header, then little-endian 16-bit samples.
#include "tools/gallery/WavWriter.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sl {
namespace {

// Turns clips into WAV files. The samples are converted before anything is written, because the
// header states their size ahead of them. Every number goes through put16 or put32, whose shifts
// put the low byte first whatever the host's byte order.
void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WavWriter::write(const AudioClip& clip, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::vector<int16_t> pcm = clip.toPcm16();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  out.write("RIFF", 4);
  // The size leaves out the 8 bytes of the RIFF tag and of this field: 44 - 8 = 36. Two samples
  // make 4 data bytes, so 40 is written here.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);  // format chunk size
  put16(out, 1);   // PCM
  put16(out, 1);   // mono
  put32(out, rate);
  put32(out, rate * 2);  // bytes a second
  put16(out, 2);         // bytes a frame
  put16(out, 16);        // bits a sample
  out.write("data", 4);
  put32(out, dataBytes);
  for (int16_t s : pcm) put16(out, static_cast<uint16_t>(s));
  // A stream stays failed after an error, so this one test covers the writes above.
  return static_cast<bool>(out);
}

bool WavWriter::writeAll(const std::string& dir, const std::vector<std::string>& names,
                         const std::function<std::shared_ptr<const AudioClip>(const std::string&)>& clipOf) {
  // A missing clip or a failed write clears this, but the remaining names are still tried.
  bool ok = true;
  for (const std::string& name : names) {
    const std::string path = dir + "/" + name + ".wav";
    const std::shared_ptr<const AudioClip> clip = clipOf(name);
    if (clip && write(*clip, path)) {
      std::cout << path << '\n';
    } else {
      std::cerr << "gallery: cannot write " << path << '\n';
      ok = false;
    }
  }
  return ok;
}

}  // namespace sl
