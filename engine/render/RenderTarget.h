// An offscreen framebuffer with colour and depth, optionally multisampled (then resolved into
// a plain one before reading): what headless runs and screenshots render into.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/GlHeaders.h"

namespace sl {

class RenderTarget {
 public:
  RenderTarget(int width, int height, int samples = 4);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // Binds it for drawing.
  void bind() const;
  // Resolves the samples and reads the picture back, top row first.
  Bitmap read() const;
  // The framebuffer drawn into (multisampled when samples() > 0).
  GLuint framebuffer() const { return fbo_; }

 private:
  int width_, height_, samples_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  bool valid_ = false;
};

}  // namespace sl
