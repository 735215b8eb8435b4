// The camera shake.
#include "game/player/CameraShake.h"

#include "engine/core/Engine.h"

// Reads the rest value once in start and places the object at rest plus noise in update, so the
// offsets do not add up from frame to frame.
void CameraShake::start() {
  position = wanders_ == Wanders::Position ? object().localPosition() : object().localEulerAngles();
}

void CameraShake::update() {
  if (positionShakeSpeed <= 0) return;
  const glm::vec3 n = noise_.advance(engine().time().deltaTime(), positionShakeSpeed);
  const glm::vec3 value = position + n * positionShakeRange;
  if (wanders_ == Wanders::Position) {
    object().setLocalPosition(value);
  } else {
    object().setLocalEulerAngles(value);
  }
}
