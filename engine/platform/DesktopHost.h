// Runs an engine in a desktop window with SDL2: a resizable, high-DPI aware window (landscape,
// 1280×720 points by default) with an OpenGL ES 3.0 context, sound through OpenAL when a device
// opens, and a main loop paced by vsync at the display's refresh, or slower to the engine's
// target frame rate (Time::targetFrameRate). Each pass handles the window's
// events, runs one engine frame of the real time that passed (the engine runs its fixed physics
// steps inside it), draws, and presents. While the window has lost focus the application is
// paused and no frames advance. The engine's screen size is the drawable size in pixels.
// In the browser the same host runs on the page's canvas: the browser paces the loop, the canvas
// fills the page, and a hidden tab pauses the game like a window in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FramePacer.h"
#include "engine/platform/RenderScaler.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace sl {

class EglContext;
class Engine;
class FramePipeline;
class Renderer;
class SdlEventTranslator;

class DesktopHost {
 public:
  struct Options {
    int width = 1280;  // window size in points
    int height = 720;
    std::string title = "Sightline";
    bool vsync = true;
#ifdef __EMSCRIPTEN__
    // Phones' browsers, and software WebGL, cannot afford multisampling at the canvas's size.
    int samples = 0;
#else
    // Multisampling; below 0, chosen by cost: 4 on a GPU, none on a software rasteriser.
    int samples = -1;
#endif
    // Prints "fps N, T ms a frame" on standard output once a second: the frames drawn in that
    // second, and the time each took on average before waiting for the frame rate.
    bool showFps = false;
#ifndef __EMSCRIPTEN__
    // Draws the 3-D views at a lower scale while frames take longer than the frame rate allows
    // (see RenderScaler). The browser holds its canvas to a pixel budget instead.
    bool adaptiveScale = true;
    // How frames reach the window. Window: drawn into the GL window's own buffers and swapped.
    // Copy: drawn offscreen and copied into the window by the CPU, through the window system's
    // shared memory where it has some; a software rasteriser's own swap sends every frame's
    // pixels down the display connection instead, a quarter of a level frame at 1280 × 720.
    // Auto: Copy where only a software rasteriser can run (no graphics device), Window elsewhere.
    enum class Present { Auto, Window, Copy };
    Present present = Present::Auto;
#endif
  };

  // Opens the window; check ok().
  explicit DesktopHost(Engine& engine);
  DesktopHost(Engine& engine, Options options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Whether frames are drawn offscreen and copied into the window (see Options::present).
  bool copiesFrames() const { return copyPresent_; }
  const std::string& error() const { return error_; }

  // One pass of the main loop. False once the engine was asked to quit (window closed).
  bool frame();
  // Passes until quit, or until `stop` holds after a frame; then shuts the engine down, so the
  // preference store is written.
  void run(const std::function<bool()>& stop = {});

  // Draws the current state and reads it back (without presenting it).
  Bitmap screenshot();
  glm::ivec2 drawableSize() const { return drawable_; }
  long framesRun() const { return frames_; }
  Renderer* renderer() { return renderer_.get(); }

  // While set, called before each frame with the measured frame time; the frame steps by what it
  // returns (a replay steps by the recorded times).
  std::function<float(float measured)> frameTime;

 private:
  void refreshSize();
#ifdef __EMSCRIPTEN__
  static constexpr double kMaxPixelRatio = 2.0;
  static constexpr double kMaxCanvasPixels = 1920.0 * 1080.0;
  bool fitCanvas();
  int webFramesPerPass_ = 1;
#endif
  void applyCursor();
  void pace(uint64_t frameStart);
  bool openGlWindow(uint32_t flags);
  void makeCurrent();
  // Draws the engine's state into what the window shows next (the window's back buffer, or the
  // offscreen picture of this pass).
  void drawFrame();
#ifndef __EMSCRIPTEN__
  bool openCopyWindow(uint32_t flags);
  void showCopied();
#endif

  Engine& engine_;
  Options options_;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  bool samplesByCost_ = false;  // multisampling left to the rasteriser's cost
  bool copyPresent_ = false;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<EglContext> offscreen_;  // a context of no window's, drawing into pictures_
  std::unique_ptr<FramePipeline> pictures_;
#endif
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlEventTranslator> events_;
  std::string error_;
  glm::ivec2 drawable_{0};
  bool vsyncOn_ = false;
  double refreshRate_ = 60.0;
  uint64_t lastTick_ = 0;
  bool wasPaused_ = false;
  long frames_ = 0;
  uint64_t fpsSince_ = 0;  // when the current second of the frame counter began
  int fpsFrames_ = 0;
  double fpsWork_ = 0.0;  // seconds the frames of that second took before pacing
#ifndef __EMSCRIPTEN__
  // Desktop pacing only: the browser paces the loop itself.
  int fastFrames_ = 0;
  FramePacer pacer_;
  RenderScaler scaler_{Renderer::kMinRenderScale};
  // What a frame may take: the interval the pacer holds frames to (as of the last frame), or the
  // display's refresh where vsync holds them.
  double frameBudget() const;
#endif
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
};

}  // namespace sl
