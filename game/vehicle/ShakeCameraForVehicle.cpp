// The vehicle's rotation shake.
#include "game/vehicle/ShakeCameraForVehicle.h"

#include "engine/core/Engine.h"

// Despite its name, position holds the rest rotation. update() adds the noise to this value and
// not to the current angles, so the shake cannot drift.
void ShakeCameraForVehicle::start() { position = object().localEulerAngles(); }

void ShakeCameraForVehicle::update() {
  if (positionShakeSpeed <= 0) return;
  const glm::vec3 n = noise_.advance(engine().time().deltaTime(), positionShakeSpeed);
  object().setLocalEulerAngles(position + n * positionShakeRange);
}
