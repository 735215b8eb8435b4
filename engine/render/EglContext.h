// An OpenGL ES 3 context with no window and no display server: EGL on Mesa's surfaceless
// platform. Drawing goes into framebuffer objects (see RenderTarget).
#pragma once

#include <string>

namespace sl {

class EglContext {
 public:
  // Creates the context and makes it current; check valid().
  EglContext();
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool valid() const { return context_ != nullptr; }
  // Why it could not be made, when it is not valid.
  const std::string& error() const { return error_; }
  void makeCurrent() const;
  // "OpenGL ES 3.2 Mesa ... / llvmpipe ...".
  std::string description() const;

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
};

}  // namespace sl
