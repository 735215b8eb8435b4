// PNG output.
#include "engine/render/PngWriter.h"

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace sl {

// Turns away an empty bitmap before encoding, and logs either failure as well as returning false.
bool PngWriter::write(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.empty()) {
    log::error("png: nothing to write to ", path);
    return false;
  }
  // The last argument is the row stride in bytes: 100 pixels wide gives 400, rows tightly packed.
  const int ok =
      stbi_write_png(path.c_str(), bitmap.width(), bitmap.height(), 4, bitmap.pixels().data(), bitmap.width() * 4);
  if (!ok) log::error("png: cannot write ", path);
  return ok != 0;
}

}  // namespace sl
