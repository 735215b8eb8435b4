// Canvas scaling and registration with the UI subsystem.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace sl::ui {

float Canvas::scaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Keeps the logarithms finite and the result positive, which matters because size() divides by
  // it.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float t = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms gives a geometric mix, so doubling one ratio and halving the other cancel
  // out at 0.5. For a 2560×720 screen, a 1280×720 reference and match 0.5, the logs are 1 and 0,
  // the blend is 0.5 and the factor about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace || !scaleWithScreenSize) return 1.0f;
  const Input* input = engine().subsystem<Input>();
  // Without an Input subsystem the screen is taken to equal the reference, which gives a factor of
  // 1.
  const glm::vec2 screen = input ? input->screenSize() : referenceResolution;
  return scaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) return worldSize;
  const Input* input = engine().subsystem<Input>();
  const glm::vec2 screen = input ? input->screenSize() : referenceResolution;
  return screen / scaleFactor();
}

bool Canvas::isRoot() const {
  // Starts at the parent, so this object's own canvas doesn't count.
  for (const Object* o = object().parent(); o; o = o->parent())
    if (o->getComponent<Canvas>()) return false;
  return true;
}

LayoutFrame Canvas::rootFrame(glm::vec2 screen) const {
  LayoutFrame f;
  f.valid = true;
  if (renderMode == RenderMode::WorldSpace) {
    f.worldSpace = true;
    f.rect = {-worldSize.x * 0.5f, -worldSize.y * 0.5f, worldSize.x, worldSize.y};
    return f;
  }
  // Uses the screen size passed in, whereas scaleFactor() asks Input for it.
  f.scaleFactor = scaleWithScreenSize ? scaleFactorFor(screen, referenceResolution, matchWidthOrHeight) : 1.0f;
  f.screenHeight = screen.y;
  f.rect = {0.0f, 0.0f, screen.x / f.scaleFactor, screen.y / f.scaleFactor};
  return f;
}

void Canvas::onEnable() { UiSystem::of(engine()).addCanvas(this); }

void Canvas::onDisable() {
  if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace sl::ui
