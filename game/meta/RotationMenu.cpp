// The showcase rotation.
#include "game/meta/RotationMenu.h"

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

// Turns the object about its y axis from horizontal mouse or touch movement on every update.
void RotationMenu::update() { rotationStep(); }

void RotationMenu::rotationStep() {
  const sl::Input& in = sl::Input::of(engine());
  float d = in.getAxis("Mouse X");
  // A touch replaces the mouse axis and skips its 0.0005 scaling.
  if (in.touchCount() > 0)
    d = in.touches().front().deltaPosition.x;
  else
    d *= 0.0005f;
  // The product is in radians: a delta of 100 gives -0.5, about -28.6 degrees.
  object().rotate({0.0f, glm::degrees(-0.005f * d), 0.0f}, true);
}
