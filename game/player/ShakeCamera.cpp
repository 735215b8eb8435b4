// The camera shake.
#include "game/player/ShakeCamera.h"

#include "engine/core/Engine.h"

// Sets each frame's offset from the local position stored here, not from the last frame's, so the
// shake cannot drift away.
void ShakeCamera::start() { position = object().localPosition(); }

void ShakeCamera::update() {
  if (positionShakeSpeed <= 0) return;
  const glm::vec3 n = noise_.advance(engine().time().deltaTime(), positionShakeSpeed);
  object().setLocalPosition(position + n * positionShakeRange);
}
