// The SDL2 desktop host.
#include "engine/platform/DesktopHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"
#ifndef __EMSCRIPTEN__
#include "engine/render/EglContext.h"
#include "engine/render/FramePipeline.h"
#endif

namespace sl {
namespace {

// Whether OpenGL here can only be a software rasteriser: Mesa is told to use one, or the machine
// has no graphics device a driver could open (no DRM node and no NVIDIA device). A window is then
// opened without multisampling from the start; making a multisampled context first only to find
// the rasteriser and open the window again costs a software rasteriser a large part of a start.
bool noGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE"); software && *software && *software != '0')
    return true;
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return false;
  const std::filesystem::directory_iterator devices("/dev/dri", ec);
  return ec || devices == std::filesystem::directory_iterator();
#else
  return false;
#endif
}

}  // namespace

DesktopHost::DesktopHost(Engine& engine) : DesktopHost(engine, Options{}) {}

DesktopHost::DesktopHost(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
  // Touches come as touches; SDL's copies of them as mouse events (and back) would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
#ifndef __EMSCRIPTEN__
  // On X11, EGL straight away: otherwise SDL loads GLX first and makes a context there only to
  // list its extensions before it turns to EGL for OpenGL ES, loading the driver twice (a tenth
  // of a second with a software rasteriser).
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  const bool software = noGraphicsDevice();
  samplesByCost_ = options_.samples < 0;
  if (samplesByCost_) options_.samples = software ? 0 : 4;
  if (options_.samples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options_.samples);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the canvas fills the page, and its pixel size is ours to choose (see
  // fitCanvas), so SDL leaves the device pixel ratio alone.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (!openGlWindow(flags)) return;
#else
  copyPresent_ = options_.present == Options::Present::Copy || (options_.present == Options::Present::Auto && software);
  if (copyPresent_) {
    // The window shows what the CPU copies into it: it needs no GL of its own.
    if (!openCopyWindow(SDL_WINDOW_RESIZABLE)) return;
  } else if (!openGlWindow(SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
    return;
  }
#endif
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
    refreshRate_ = mode.refresh_rate;

  if (!engine_.subsystem<AudioSystem>()) engine_.addSubsystem<AudioSystem>(AudioSystem::Mode::Auto);
  // Web addresses open in the desktop's browser.
  engine_.openUrlHandler = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) log::warning("cannot open ", url, ": ", SDL_GetError());
  };
  events_ = std::make_unique<SdlEventTranslator>(engine_);
  refreshSize();
  renderer_ = std::make_unique<Renderer>(engine_);
  if (!renderer_->canDraw()) {
    error_ = "the renderer's shaders did not build";
    renderer_.reset();
    return;
  }
  log::info("window: ", drawable_.x, "x", drawable_.y, " pixels, ",
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), vsyncOn_ ? ", vsync" : ", no vsync", " at ",
            refreshRate_, " Hz");
  lastTick_ = SDL_GetPerformanceCounter();
}

bool DesktopHost::openGlWindow(uint32_t flags) {
  // SDL's video and its GL driver are loaded once for the process and never unloaded: doing so
  // at exit gains nothing, and a driver that is gone can no longer be named in the leak
  // checker's reports (Mesa keeps a few allocations for its whole life).
  static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)glLoaded;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_ && options_.samples > 1) {
    // Some drivers offer no multisampled window; do without.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
  }
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) {
    error_ = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, glContext_);
  if (samplesByCost_ && options_.samples > 1 && gl::softwareRasteriser()) {
    // A software rasteriser pays for every sample: open the window again without them.
    SDL_GL_DeleteContext(glContext_);
    SDL_DestroyWindow(window_);
    options_.samples = 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    glContext_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!glContext_) {
      error_ = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, glContext_);
  }
  vsyncOn_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

#ifndef __EMSCRIPTEN__
bool DesktopHost::openCopyWindow(uint32_t flags) {
  // The window's pixels stay in memory the window system shares (on X11, MIT-SHM): SDL would
  // otherwise put them in a texture of a GL renderer of its own, on the same software
  // rasteriser, and have it draw them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  offscreen_ = std::make_unique<EglContext>();
  if (!offscreen_->valid()) {
    error_ = "cannot create an OpenGL ES 3.0 context: " + offscreen_->error();
    offscreen_.reset();
    return false;
  }
  // No swap waits for the display: the pacer holds frames to its refresh.
  vsyncOn_ = false;
  return true;
}
#endif

DesktopHost::~DesktopHost() {
  if (renderer_) engine_.openUrlHandler = nullptr;
  makeCurrent();
  renderer_.reset();
#ifndef __EMSCRIPTEN__
  pictures_.reset();
  offscreen_.reset();
#endif
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video and its GL driver stay loaded until the process ends (see openGlWindow).
}

void DesktopHost::makeCurrent() {
#ifndef __EMSCRIPTEN__
  if (offscreen_) {
    offscreen_->makeCurrent();
    return;
  }
#endif
  if (glContext_ && window_) SDL_GL_MakeCurrent(window_, glContext_);
}

void DesktopHost::drawFrame() {
  makeCurrent();
#ifndef __EMSCRIPTEN__
  if (copyPresent_) {
    if (!pictures_) pictures_ = std::make_unique<FramePipeline>(*offscreen_);
    pictures_->bind(drawable_.x, drawable_.y);
    renderer_->render(drawable_.x, drawable_.y);
    return;
  }
#endif
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  renderer_->render(drawable_.x, drawable_.y);
}

#ifndef __EMSCRIPTEN__
void DesktopHost::showCopied() {
  if (!pictures_) return;
  pictures_->submit();
  // The frame before this one, which the reader has copied out while this one was drawn.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  const bool shown = pictures_->take([&](const uint8_t* rgba, int pw, int ph) {
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const int w = std::min(pw, surface->w), h = std::min(ph, surface->h);
    if (w <= 0 || h <= 0) return;
    const SDL_PixelFormat& f = *surface->format;
    const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    const bool bgr = littleEndian && f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u && f.Bmask == 0x000000ffu;
    const bool rgb = littleEndian && f.Rmask == 0x000000ffu && f.Gmask == 0x0000ff00u && f.Bmask == 0x00ff0000u;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    const size_t sourcePitch = static_cast<size_t>(pw) * 4;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const auto pitch = static_cast<size_t>(surface->pitch);
    // Turned upright (GL's rows run bottom up), with red and blue trading places where the
    // window wants blue first (the common X11 layout).
    for (int y = 0; y < h; ++y) {
      const uint8_t* from = rgba + static_cast<size_t>(ph - 1 - y) * sourcePitch;
      uint8_t* to = pixels + static_cast<size_t>(y) * pitch;
      if (rgb) {
        std::memcpy(to, from, rowBytes);
      } else if (bgr) {
        for (size_t x = 0; x < rowBytes; x += 4) {
          uint32_t p = 0;
          std::memcpy(&p, from + x, 4);
          p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
          std::memcpy(to + x, &p, 4);
        }
      } else {
        SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGBA32, from, static_cast<int>(sourcePitch), f.format, to,
                          surface->pitch);
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  });
  if (shown) SDL_UpdateWindowSurface(window_);
}
#endif

#ifdef __EMSCRIPTEN__
// The canvas's pixels: its size on the page times the device pixel ratio, with the ratio capped
// and the whole held to a pixel budget, so a phone with a dense screen (or a software renderer)
// keeps its frame rate. True when the size changed.
bool DesktopHost::fitCanvas() {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 || cssH < 1)
    return false;
  double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  ratio = std::min(ratio, std::sqrt(kMaxCanvasPixels / (cssW * cssH)));
  ratio = std::max(ratio, 0.5);
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int cw = 0, ch = 0;
  emscripten_get_canvas_element_size("#canvas", &cw, &ch);
  const int ww = static_cast<int>(std::lround(cssW)), wh = static_cast<int>(std::lround(cssH));
  int sw = 0, sh = 0;
  SDL_GetWindowSize(window_, &sw, &sh);
  if (cw == w && ch == h && sw == ww && sh == wh) return false;
  // SDL's window is the canvas's size on the page (the units its mouse and touch events use);
  // the drawing buffer is the canvas's pixel size.
  if (sw != ww || sh != wh) SDL_SetWindowSize(window_, ww, wh);
  emscripten_set_canvas_element_size("#canvas", w, h);
  return true;
}
#endif

void DesktopHost::refreshSize() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
#ifdef __EMSCRIPTEN__
  fitCanvas();
  emscripten_get_canvas_element_size("#canvas", &dw, &dh);
#else
  if (copyPresent_)
    SDL_GetWindowSizeInPixels(window_, &dw, &dh);
  else
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
#endif
  SDL_GetWindowSize(window_, &ww, &wh);
  drawable_ = {std::max(1, dw), std::max(1, dh)};
  const glm::vec2 scale(ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f,
                        wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f);
  events_->setScale(scale);
  events_->setDrawableSize(glm::vec2(drawable_));
  Input::of(engine_).setScreenSize(static_cast<float>(drawable_.x), static_cast<float>(drawable_.y));
}

void DesktopHost::applyCursor() {
  const Input& in = Input::of(engine_);
  if (in.cursorLocked() != cursorLocked_) {
    cursorLocked_ = in.cursorLocked();
    SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
  }
  if (in.cursorVisible() != cursorVisible_) {
    cursorVisible_ = in.cursorVisible();
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

#ifndef __EMSCRIPTEN__
double DesktopHost::frameBudget() const {
  // The interval the pacer holds frames to; where it holds none, vsync does, at the display's.
  const double held = pacer_.interval();
  return held > 0.0 ? held : 1.0 / std::max(1.0, refreshRate_);
}
#endif

void DesktopHost::pace(uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
  // The browser paces frames to the display (requestAnimationFrame); a frame-rate cap of 30 runs one
  // pass every second display frame instead of sleeping.
  (void)frameStart;
  const int cap = engine_.time().targetFrameRate();
  const int every = cap > 0 && cap <= 30 ? 2 : 1;
  if (every != webFramesPerPass_) {
    webFramesPerPass_ = every;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, every);
  }
#else
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double start = static_cast<double>(frameStart) / frequency;
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  const double frame = 1.0 / std::max(1.0, refreshRate_);
  if (vsyncOn_) {
    // Some servers accept a swap interval but never wait (virtual displays): if the first
    // second's frames all come much faster than the display refreshes, pace them ourselves.
    if (frames_ <= 60) fastFrames_ += now - start < frame * 0.5 ? 1 : 0;
    if (frames_ == 60 && fastFrames_ >= 55) {
      vsyncOn_ = false;
      log::info("window: vsync does not wait here; pacing frames at ", refreshRate_, " Hz");
    }
  }
  pacer_.setRefreshRate(refreshRate_);
  pacer_.setVsync(vsyncOn_);
  pacer_.setFrameCap(engine_.time().targetFrameRate());
  const double wait = pacer_.waitAfter(start, now);
  if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
#endif
}

bool DesktopHost::frame() {
  if (!ok()) return false;
  const uint64_t start = SDL_GetPerformanceCounter();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      refreshSize();
    events_->handle(e);
  }
  if (engine_.quitRequested()) return false;
#ifdef __EMSCRIPTEN__
  if (fitCanvas()) refreshSize();
#endif
  if (engine_.applicationPaused()) {
    // Nothing advances while the window is in the background; wake for the next event.
    wasPaused_ = true;
#ifndef __EMSCRIPTEN__
    SDL_WaitEventTimeout(nullptr, 100);
#endif
    return true;
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastTick_ = now;
  // The time spent paused, or a stall, is not game time.
  if (wasPaused_ || frames_ == 0) dt = 1.0 / refreshRate_;
  wasPaused_ = false;
  dt = std::clamp(dt, 1e-4, 0.25);
  if (frameTime) dt = frameTime(static_cast<float>(dt));
  engine_.step(static_cast<float>(dt));
  ++frames_;
  applyCursor();
  drawFrame();
#ifndef __EMSCRIPTEN__
  if (copyPresent_)
    showCopied();
  else
    SDL_GL_SwapWindow(window_);
#else
  SDL_GL_SwapWindow(window_);
#endif
  // Once the first picture is up, each frame makes one of the programs no frame has needed yet,
  // so the first frame that needs it does not stall on it. A scene load can bring new ones.
  renderer_->prepareAhead();
  // The frame's own time, before any wait for the frame rate.
  const uint64_t done = SDL_GetPerformanceCounter();
  const double work = static_cast<double>(done - start) / static_cast<double>(SDL_GetPerformanceFrequency());
#ifndef __EMSCRIPTEN__
  if (options_.adaptiveScale) {
    const double budget = frameBudget();
    const float before = renderer_->renderScale();
    const float scale = scaler_.frameDone(work, budget);
    if (scale != before) {
      renderer_->setRenderScale(scale);
      log::info("window: 3-D views drawn at ", std::lround(scale * 100.0f), " % scale to hold ",
                std::lround(1.0 / budget), " frames a second");
    }
  }
#endif
  if (options_.showFps) {
    ++fpsFrames_;
    fpsWork_ += work;  // how far below the cap the frames run
    if (fpsSince_ == 0) fpsSince_ = done;
    if (done - fpsSince_ >= SDL_GetPerformanceFrequency()) {
      const double ms = fpsWork_ * 1000.0 / std::max(1, fpsFrames_);
      if (renderer_->renderScale() < 1.0f)
        std::printf("fps %d, %.1f ms a frame (3-D at %ld %%)\n", fpsFrames_, ms,
                    std::lround(renderer_->renderScale() * 100.0f));
      else
        std::printf("fps %d, %.1f ms a frame\n", fpsFrames_, ms);
      std::fflush(stdout);
      fpsFrames_ = 0;
      fpsWork_ = 0.0;
      fpsSince_ = done;
    }
  }
  pace(start);
  return !engine_.quitRequested();
}

void DesktopHost::run(const std::function<bool()>& stop) {
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: each animation frame runs one pass, and the page never blocks.
  // The loop does not return (the caller's objects stay alive); when it ends the engine shuts
  // down, which writes the preference store.
  static DesktopHost* host = nullptr;
  static std::function<bool()> stopWhen;
  host = this;
  stopWhen = stop;
  emscripten_set_main_loop(
      [] {
        if (!host->frame() || (stopWhen && stopWhen())) {
          emscripten_cancel_main_loop();
          host->engine_.shutdown();
        }
      },
      0, true);
#else
  while (frame()) {
    if (stop && stop()) break;
  }
  engine_.shutdown();
#endif
}

Bitmap DesktopHost::screenshot() {
  if (!ok()) return {};
  drawFrame();
  return Renderer::readPixels(drawable_.x, drawable_.y);
}

}  // namespace sl
