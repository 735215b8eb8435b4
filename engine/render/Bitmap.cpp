// RGBA bitmaps.
#include "engine/render/Bitmap.h"

#include <algorithm>

namespace sl {

// Reads, writes and flips pixels stored row by row, four bytes each. Reading outside the image
// gives zeros and writing there does nothing, so callers may run over the edges.
glm::u8vec4 Bitmap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
  // In a bitmap 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

glm::vec4 Bitmap::colorAt(int x, int y) const { return glm::vec4(at(x, y)) / 255.0f; }

void Bitmap::set(int x, int y, glm::u8vec4 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
}

void Bitmap::flipVertically() {
  const size_t row = static_cast<size_t>(width_) * 4;
  // Rows swap in pairs from both ends; an odd height leaves the middle row alone.
  for (int y = 0; y < height_ / 2; ++y) {
    auto a = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
    auto b = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row);
    std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
  }
}

}  // namespace sl
