// An RGBA image in memory, top row first: what the renderer reads back for screenshots.
#pragma once

#include <cstdint>
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace sl {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4, 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // The pixel at column x, row y (0 = top), as 0..255 per channel; out of range reads as zero.
  glm::u8vec4 at(int x, int y) const;
  // The same, as 0..1 per channel.
  glm::vec4 colorAt(int x, int y) const;
  void set(int x, int y, glm::u8vec4 rgba);
  // Turns it upside down (GL reads rows bottom first).
  void flipVertically();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace sl
