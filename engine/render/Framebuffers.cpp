// Framebuffer pieces.
#include "engine/render/Framebuffers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sl::gl {

// Wraps the GL calls that build an offscreen framebuffer: a caller clamps its sample count,
// attaches renderbuffers to the framebuffer it has bound, then checks completeness.
int usableSamples(int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int s = std::min(std::max(0, samples), static_cast<int>(maxSamples));
  // One sample smooths nothing, so 1 becomes 0, attachRenderbuffer's plain storage path; with a
  // limit of 4, 8 gives 4.
  return s == 1 ? 0 : s;
}

GLuint attachRenderbuffer(GLenum attachment, GLenum format, int samples, int width, int height) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
  // Unbinding leaves the attachment in place; the caller owns the returned name.
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return rb;
}

bool framebufferComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  log::error("render: the ", what, " framebuffer is incomplete (status 0x", std::hex, status, ")");
  return false;
}

}  // namespace sl::gl
