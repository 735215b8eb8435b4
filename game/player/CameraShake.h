// A camera shake: wanders one local property of its object (the position, or the rotation
// angles) around the rest value it takes when first active, with smooth noise whose speed the
// game raises on shots and hits. `ShakeCamera` (on foot) and `ShakeCameraForVehicle` are the
// two kinds; they stay separate classes so each can be looked up on its own.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/services/SmoothNoise.h"

class CameraShake : public sl::Component {
 public:
  enum class Wanders { Position, Rotation };

  float positionShakeSpeed = 0.1f;
  glm::vec3 positionShakeRange{0.1f, 0.1f, 0.1f};
  // The rest value the noise is added to: the local position, or the local rotation angles
  // (degrees).
  glm::vec3 position{0.0f};

  void start() override;
  void update() override;

 protected:
  CameraShake(Wanders wanders, uint32_t seed) : wanders_(wanders), noise_(seed) {}

 private:
  Wanders wanders_;
  sl::SmoothNoise noise_;
};
