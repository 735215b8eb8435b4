// Runs an engine with no window and no sound device: fixed frames of the engine's frame time
// (1/60 s) as fast as the machine allows, silent audio, and pictures on demand from an
// offscreen OpenGL ES context (EGL, surfaceless: no display server needed). The graphics
// context is made the first time a picture is asked for, so runs that never take one do not
// need a GPU driver at all.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace sl {

class Engine;
class EglContext;
class RenderTarget;
class Renderer;

class HeadlessHost {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    // Multisampling of the offscreen picture; below 0, chosen by cost: 4 on a GPU, none on a
    // software rasteriser, where 4 samples make a frame about half again as slow.
    int samples = -1;
    // The share of the picture's size the 3-D views are drawn at (see Renderer::setRenderScale).
    float renderScale = 1.0f;
  };

  // Sets the engine up: silent sound, the screen size, text measured with the renderer's font.
  explicit HeadlessHost(Engine& engine);
  HeadlessHost(Engine& engine, Options options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Engine& engine() { return engine_; }
  int width() const { return options_.width; }
  int height() const { return options_.height; }

  // One frame of the engine's fixed frame time.
  void step();
  // Frames until `stop` holds (checked after each frame) or the engine is asked to quit.
  // Returns the number of frames run.
  long run(const std::function<bool()>& stop);

  // Draws the scene as it is now and reads it back. Empty when no graphics context can be made.
  Bitmap screenshot();
  // Makes the graphics context and renderer if not done yet; false when that is impossible.
  bool ensureGraphics();
  // Why graphics are unavailable.
  const std::string& graphicsError() const { return graphicsError_; }
  // Null until ensureGraphics() succeeded.
  Renderer* renderer() { return renderer_.get(); }

 private:
  Engine& engine_;
  Options options_;
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<Renderer> renderer_;
  bool graphicsTried_ = false;
  std::string graphicsError_;
};

}  // namespace sl
