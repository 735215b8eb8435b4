// The enemies' health display.
#include "content/enemies/HealthDisplay.h"

#include <string>

#include "content/player/HudFlash.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/CameraFacingBillboard.h"
#include "game/level/SceneContract.h"

namespace content {

// Builds the display as a child of the owner, so it moves with it. Callers reach the parts by
// child index, so the creation order matters.
sl::Object* enemyHealthDisplay(sl::Engine& e, sl::Object* owner, float height, float scale) {
  using namespace kit;
  sl::Object* display = e.createObject("Health Display", owner);
  display->setLocalPosition({0.0f, height, 0.0f});
  display->addComponent<CameraFacingBillboard>();
  // Shrinks canvas units to metres: at the vehicle's 0.014 the 130 by 50 canvas is 1.82 by 0.7.
  display->setLocalScale(glm::vec3(scale));
  auto* canvas = display->addComponent<sl::ui::Canvas>();
  canvas->renderMode = sl::ui::Canvas::RenderMode::WorldSpace;
  canvas->worldSize = {130.0f, 50.0f};
  sl::Object* panel = node(display, "Panel", fill());
  sl::ui::Image* back = image(panel, "Bar Back", at({0.5f, 0}, {0, 8}, {126, 16}), {0.05f, 0.05f, 0.05f, 0.8f});
  // The bar goes under its backing, not the panel, which keeps the number as the panel's child 1.
  sl::ui::Image* bar = image(&back->object(), "Bar", fill(2), {0.85f, 0.12f, 0.08f, 1.0f});
  bar->fillMethod = sl::ui::FillMethod::Horizontal;
  sl::ui::Text* number = text(panel, "Health Number", at({0.5f, 1}, {0, -14}, {120, 28}), "100", 24, colors::white,
                              sl::ui::TextAlign::Center, true);
  number->object().addComponent<sl::Animator>(
      flashController({{std::string(params::ShowHealth), -1, 0.3f, 0.0f, 0.0f, 1.7f, 1.0f}}));
  // Only the panel is hidden; the display itself stays active and keeps its billboard.
  panel->setActive(false);
  return display;
}

}  // namespace content
