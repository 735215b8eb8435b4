// Directional light: direction and colour, from its object or from the sky.
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkyMaterial.h"

namespace sl {

// Takes the light's direction and colour from the scene sky when followSky is set and a sky
// exists, otherwise from the object and its own fields, and registers with RenderWorld while
// enabled.
glm::vec3 Light::direction() const {
  if (followSky)
    if (const auto& sky = RenderSettings::of(engine()).sky()) return -glm::normalize(sky->sunDirection);
  return object().forward();
}

// Uses the same test as direction(), so both come from the same source.
glm::vec3 Light::radiance() const {
  if (followSky)
    if (const auto& sky = RenderSettings::of(engine()).sky()) return sky->lightColor * sky->lightIntensity;
  return color * intensity;
}

void Light::onEnable() { RenderWorld::of(engine()).add(this); }
void Light::onDisable() { RenderWorld::of(engine()).remove(this); }

}  // namespace sl
