// Offscreen framebuffers.
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/render/Framebuffers.h"

namespace sl {

// Builds a framebuffer of at least 1 by 1 pixel, with a second single-sampled one when
// multisampling is in use, and copies its picture into a Bitmap on request. valid_ covers both
// framebuffers, and read() relies on it. Construction and read() on a valid target leave fbo_
// bound, not what the caller had bound.
RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), samples_(gl::usableSamples(samples)) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  color_ = gl::attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples_, width_, height_);
  depth_ = gl::attachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples_, width_, height_);
  valid_ = gl::framebufferComplete("offscreen");

  if (valid_ && samples_ > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    resolveColor_ = gl::attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, width_, height_);
    valid_ = gl::framebufferComplete("resolve");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

RenderTarget::~RenderTarget() {
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

Bitmap RenderTarget::read() const {
  Bitmap out(width_, height_);
  // An incomplete target still gives a bitmap of the full size.
  if (!valid_) return out;
  GLuint source = fbo_;
  // glReadPixels cannot read multisampled pixels, so the blit resolves them first, between
  // rectangles of equal size.
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  // Rows must be tightly packed: under an alignment of 8, three pixels (12 bytes) would take 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // OpenGL returns the bottom row first.
  out.flipVertically();
  return out;
}

}  // namespace sl
