// A directional light: the sun (or moon). The renderer lights the scene with the first active,
// enabled light and casts its shadows in a map that follows each camera.
// Its light travels along the object's forward axis, unless it follows the sky: then it comes
// from the scene sky's sun, in the sky's light colour and intensity.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace sl {

class Light : public Component {
 public:
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  bool followSky = true;
  bool castShadows = true;
  float shadowStrength = 0.85f;  // 1: shadowed surfaces get ambient light only
  float shadowDistance = 60.0f;  // metres in front of the camera that receive shadows

  // The direction the light travels, and its colour times intensity, with the sky as the
  // scene has it now.
  glm::vec3 direction() const;
  glm::vec3 radiance() const;

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Light"; }
};

}  // namespace sl
