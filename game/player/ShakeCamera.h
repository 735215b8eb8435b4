// The on-foot camera shake: wanders the camera holder's local position around its rest value
// with smooth noise. Shots and enemy hits raise the noise speed; the soldiers ease it back.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/services/SmoothNoise.h"

class ShakeCamera : public sl::Component {
 public:
  float positionShakeSpeed = 0.1f;
  glm::vec3 positionShakeRange{0.1f, 0.1f, 0.1f};
  glm::vec3 position{0.0f};

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "ShakeCamera"; }

 private:
  sl::SmoothNoise noise_{17};
};
