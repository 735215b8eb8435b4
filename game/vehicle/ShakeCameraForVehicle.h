// The vehicle's camera shake: wanders the camera holder's local rotation angles around their
// rest value with smooth noise while the gun fires, and when enemy fire strikes the vehicle.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/services/SmoothNoise.h"

class ShakeCameraForVehicle : public sl::Component {
 public:
  float positionShakeSpeed = 0.1f;
  glm::vec3 positionShakeRange{0.1f, 0.1f, 0.1f};
  // The rest rotation angles (degrees) the noise is added to.
  glm::vec3 position{0.0f};

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "ShakeCameraForVehicle"; }

 private:
  sl::SmoothNoise noise_{29};
};
