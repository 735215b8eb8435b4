// The vehicle's camera shake: wanders the camera holder's local rotation angles around their
// rest value with smooth noise while the gun fires, and when enemy fire strikes the vehicle.
#pragma once

#include <string_view>

#include "game/player/CameraShake.h"

class ShakeCameraForVehicle : public CameraShake {
 public:
  ShakeCameraForVehicle() : CameraShake(Wanders::Rotation, 29) {}
  std::string_view typeName() const override { return "ShakeCameraForVehicle"; }
};
