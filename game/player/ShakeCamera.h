// The on-foot camera shake: wanders the camera holder's local position around its rest value
// with smooth noise. Shots and enemy hits raise the noise speed; the soldiers ease it back.
#pragma once

#include <string_view>

#include "game/player/CameraShake.h"

class ShakeCamera : public CameraShake {
 public:
  ShakeCamera() : CameraShake(Wanders::Position, 17) {}
  std::string_view typeName() const override { return "ShakeCamera"; }
};
