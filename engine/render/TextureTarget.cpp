// Drawing into textures.
#include "engine/render/TextureTarget.h"

#include <algorithm>

#include "engine/render/Framebuffers.h"

namespace sl {

// Owns a texture that can be drawn into, along with the buffers drawing needs. Without samples,
// drawing goes straight into the texture's framebuffer; with samples it goes into a second
// framebuffer of multisampled renderbuffers, and resolve() copies that colour into the texture.
// The order is therefore bind(), draw, resolve(), then read the texture. keepTextureOnly() comes
// last, once the picture is finished.
TextureTarget::TextureTarget(int width, int height, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), samples_(gl::usableSamples(samples)) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // Depth belongs to whichever framebuffer is drawn into. With samples this one just receives
  // resolved colour, so it gets no depth buffer.
  if (samples_ == 0)
    depth_ = gl::attachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 0, width_, height_);
  valid_ = gl::framebufferComplete("texture");

  if (valid_ && samples_ > 0) {
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    msColor_ = gl::attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples_, width_, height_);
    msDepth_ = gl::attachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples_, width_, height_);
    valid_ = gl::framebufferComplete("multisampled texture");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TextureTarget::~TextureTarget() {
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void TextureTarget::keepTextureOnly() {
  // Deleting a renderbuffer detaches it only from the bound framebuffer; elsewhere it would
  // live on as long as it stays attached.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (depth_) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depth_);
  }
  // The framebuffer goes before its renderbuffers, so they are no longer attached to anything when
  // they are deleted.
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  // The zeros keep the destructor from deleting these names again and make resolve() return at
  // once, so it cannot overwrite the kept picture.
  depth_ = msFbo_ = msColor_ = msDepth_ = 0;
  textureOnly_ = true;
}

void TextureTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_); }

void TextureTarget::resolve() const {
  if (!msFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // A multisampled blit needs source and destination rectangles that match, hence the same size
  // for both framebuffers.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace sl
