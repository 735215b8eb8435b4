// Writes bitmaps as PNG files, through stb_image_write.
#pragma once

#include <string>

#include "engine/render/Bitmap.h"

namespace sl {

class PngWriter {
 public:
  // True when the file was written. Creates no directories.
  static bool write(const Bitmap& bitmap, const std::string& path);
};

}  // namespace sl
