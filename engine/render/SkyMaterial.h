// A scene's sky: a vertical colour gradient with a sun or moon disc and its glow, optionally
// stars, and the light and air colours that belong with it (the renderer's ambient and fog
// follow the sky the scene sets; a directional light that follows the sky takes its sun).
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace sl {

class SkyMaterial {
 public:
  std::string name;
  glm::vec3 zenithColor{0.25f, 0.45f, 0.80f};
  glm::vec3 horizonColor{0.70f, 0.80f, 0.92f};
  glm::vec3 groundColor{0.40f, 0.40f, 0.38f};  // below the horizon
  float horizonSharpness = 0.45f;              // exponent of the gradient above the horizon; lower = wider band
  // Unit vector from the scene toward the sun (or moon).
  glm::vec3 sunDirection{0.4f, 0.6f, 0.35f};
  glm::vec3 sunColor{1.0f, 0.97f, 0.88f};
  float sunSize = 1.6f;   // angular radius of the disc, degrees
  float sunGlow = 0.35f;  // strength of the halo around it
  bool moon = false;      // draws a pale, shaded moon instead of a bright sun
  float stars = 0.0f;     // 0..1: how many stars show

  // The light that comes with this sky.
  glm::vec3 lightColor{1.0f, 0.96f, 0.88f};
  float lightIntensity = 1.15f;
  glm::vec3 ambientSky{0.55f, 0.62f, 0.72f};
  glm::vec3 ambientGround{0.36f, 0.33f, 0.28f};
  glm::vec3 fogColor{0.70f, 0.78f, 0.88f};

  // The three skies of the game.
  static std::shared_ptr<const SkyMaterial> clearDay();
  static std::shared_ptr<const SkyMaterial> sunset();
  static std::shared_ptr<const SkyMaterial> night();
};

}  // namespace sl
