// An OpenGL ES 3 context with no window and no display server: EGL on Mesa's surfaceless
// platform. Drawing goes into framebuffer objects (see RenderTarget).
#pragma once

#include <memory>
#include <string>

namespace sl {

class EglContext {
 public:
  // Creates the context and makes it current; check valid().
  EglContext();
  ~EglContext();
  // A context that shares this one's textures, renderbuffers, buffers and fences, for another
  // thread to make current; not made current here. Check valid().
  std::unique_ptr<EglContext> shared() const;
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool valid() const { return context_ != nullptr; }
  // Why it could not be made, when it is not valid.
  const std::string& error() const { return error_; }
  void makeCurrent() const;
  // Makes no context current on the calling thread, and lets go of EGL's state for it (a thread
  // that made this context current does so before it ends).
  void releaseThread() const;
  // "OpenGL ES 3.2 Mesa ... / llvmpipe ...".
  std::string description() const;

 private:
  struct Shared {};
  EglContext(const EglContext& shareWith, Shared);

  void* display_ = nullptr;
  void* config_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
};

}  // namespace sl
