// One on-screen crosshair widget: its parts sit `currentSpread` units from the centre, the
// spread eases toward a target (so the crosshair opens on fast drags and closes again), and
// the widget can spin for a while.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl::ui {
class Image;
}

class Crosshair : public sl::Component {
 public:
  // One image of the widget and the direction it moves outward in.
  struct CrosshairPart {
    sl::Ref<sl::ui::Image> image;
    glm::vec2 up{0.0f, 1.0f};
  };

  float defaultSpread = 15;
  float wiggleSpread = 50;
  float wiggleSpreadMaxTimer = 60;
  float currentSpread = 0;

 private:
  float targetSpread = 0;
  float spreadT = 0;
  glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isSpreadWorking = true;

 public:
  float spreadSpeed = 0.2f;
  float rotationSpeed = 0.5f;
  bool allowRotating = true;

 private:
  float rotationTimer = 0;
  bool isRotating = false;

 public:
  bool spreadWhileRotating = false;
  float rotationSpread = 0;
  bool allowSpread = true;

 private:
  bool wiggle = false;
  float wiggleTimer = 0;

 public:
  std::vector<CrosshairPart> parts;

  void ChangeCursorSpread(float value);
  void WiggleCrosshair();
  void rotateCursor(float seconds);
  static float AccelDecelInterpolation(float start, float end, float t);
  void ApplySpread();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "Crosshair"; }

  // The spread being eased toward; for tests and the HUD.
  float spreadTarget() const { return targetSpread; }
  bool wiggling() const { return wiggle; }
};
