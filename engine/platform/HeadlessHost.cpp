// The headless host.
#include "engine/platform/HeadlessHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/EglContext.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace sl {

// Runs an engine with no window and draws pictures of it only when asked. Construction readies
// sound, screen size and the UI font, and stepping touches only the engine. A screenshot goes
// through ensureGraphics(), which builds the context, target and renderer in that order, since
// each needs the one before, and keeps the reason when one fails.
HeadlessHost::HeadlessHost(Engine& engine) : HeadlessHost(engine, Options{}) {}

HeadlessHost::HeadlessHost(Engine& engine, Options options) : engine_(engine), options_(options) {
  // An AudioSystem added before the host is kept as it is; the silent one only fills a gap.
  if (!engine_.subsystem<AudioSystem>()) engine_.addSubsystem<AudioSystem>(AudioSystem::Mode::Silent);
  Input::of(engine_).setScreenSize(static_cast<float>(options_.width), static_cast<float>(options_.height));
  FontAtlas::installForUi(engine_);
}

HeadlessHost::~HeadlessHost() {
  // The renderer's GL objects go before the context that owns them.
  if (context_) context_->makeCurrent();
  renderer_.reset();
  target_.reset();
  context_.reset();
}

void HeadlessHost::step() { engine_.step(); }

long HeadlessHost::run(const std::function<bool()>& stop) {
  long frames = 0;
  while (!engine_.quitRequested()) {
    engine_.step();
    ++frames;
    // Tested after the step, so at least one frame runs unless quit was already requested. With an
    // empty stop, only quitting ends the loop.
    if (stop && stop()) break;
  }
  return frames;
}

bool HeadlessHost::ensureGraphics() {
  if (renderer_) return true;
  // A failed attempt is not repeated: later calls return false at once and graphicsError_ keeps
  // its reason.
  if (graphicsTried_) return false;
  graphicsTried_ = true;
  context_ = std::make_unique<EglContext>();
  if (!context_->valid()) {
    graphicsError_ = context_->error();
    log::error("headless: no graphics: ", graphicsError_);
    context_.reset();
    return false;
  }
  // An explicit 0 turns multisampling off even on a GPU; only a negative count asks about the
  // rasteriser.
  const int samples = options_.samples >= 0 ? options_.samples : gl::softwareRasteriser() ? 0 : 4;
  target_ = std::make_unique<RenderTarget>(options_.width, options_.height, samples);
  if (!target_->valid()) {
    graphicsError_ = "cannot make the offscreen framebuffer";
    return false;
  }
  target_->bind();
  renderer_ = std::make_unique<Renderer>(engine_);
  if (!renderer_->valid()) {
    graphicsError_ = "the renderer's shaders did not build";
    renderer_.reset();
    return false;
  }
  renderer_->setRenderScale(options_.renderScale);
  return true;
}

Bitmap HeadlessHost::screenshot() {
  if (!ensureGraphics()) return {};
  // Another context or framebuffer may have been bound since the last picture, so both are set
  // again each time.
  context_->makeCurrent();
  target_->bind();
  renderer_->render(options_.width, options_.height);
  return target_->read();
}

}  // namespace sl
