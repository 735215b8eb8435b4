// Surfaceless EGL context creation.
#include "engine/render/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/render/GlHeaders.h"

namespace sl {
namespace {

constexpr EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};

}  // namespace

EglContext::EglContext() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    error_ = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error_ = "eglGetPlatformDisplayEXT is missing";
    return;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error_ = "cannot initialise the surfaceless EGL display";
    return;
  }
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error_ = "EGL cannot bind the OpenGL ES API";
    return;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, configAttribs, &config, 1, &count);
  // Without a matching config, a configless context (EGL_KHR_no_config_context) still works.
  config_ = count > 0 ? config : EGL_NO_CONFIG_KHR;
  EGLContext context = eglCreateContext(display, config_, EGL_NO_CONTEXT, kContextAttribs);
  if (context == EGL_NO_CONTEXT) {
    error_ = "cannot create an OpenGL ES 3 context";
    return;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    error_ = "cannot make the OpenGL ES context current";
    return;
  }
  context_ = context;
}

EglContext::EglContext(const EglContext& shareWith, Shared) : display_(shareWith.display_), config_(shareWith.config_) {
  if (!shareWith.context_) {
    error_ = "no context to share with";
    return;
  }
  context_ = eglCreateContext(display_, config_, shareWith.context_, kContextAttribs);
  if (context_ == EGL_NO_CONTEXT) {
    context_ = nullptr;
    error_ = "cannot create a shared OpenGL ES 3 context";
  }
}

std::unique_ptr<EglContext> EglContext::shared() const {
  return std::unique_ptr<EglContext>(new EglContext(*this, Shared{}));
}

EglContext::~EglContext() {
  if (!display_) return;
  // Let go of the context where it is current on this thread; a context current on no thread is
  // destroyed as it is, and another context current here stays so.
  const bool currentHere = context_ && eglGetCurrentContext() == context_;
  if (currentHere) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display stays initialised: the next context reuses it, and terminating it would
  // unload the driver, whose own small leaks the leak checker could then no longer name. The
  // thread's EGL state goes only once no context is current on it: a shared context that could
  // not be made, dropped on the thread that draws, leaves that thread's context as it is.
  if (eglGetCurrentContext() == EGL_NO_CONTEXT) eglReleaseThread();
}

void EglContext::makeCurrent() const {
  if (context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

void EglContext::releaseThread() const {
  if (!display_) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglReleaseThread();
}

std::string EglContext::description() const {
  if (!context_) return {};
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

}  // namespace sl
