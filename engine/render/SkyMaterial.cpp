// The three sky presets.
#include "engine/render/SkyMaterial.h"

#include <glm/geometric.hpp>

namespace sl {

// Builds three fixed skies, each inside a function-local static, so a sky is made on the first
// call to its function and later calls hand back the same shared object. The language runs such an
// initialiser once even when threads arrive together. Callers get a pointer to const, because a
// change would reach all holders of that sky. A preset writes just the fields that differ from the
// class defaults, so editing a default in the header also changes the presets that leave it unset.
std::shared_ptr<const SkyMaterial> SkyMaterial::clearDay() {
  static const auto sky = [] {
    auto s = std::make_shared<SkyMaterial>();
    s->name = "clear day";
    s->sunDirection = glm::normalize(glm::vec3(0.45f, 0.62f, 0.35f));
    return std::shared_ptr<const SkyMaterial>(s);
  }();
  return sky;
}

std::shared_ptr<const SkyMaterial> SkyMaterial::sunset() {
  static const auto sky = [] {
    auto s = std::make_shared<SkyMaterial>();
    s->name = "sunset";
    s->zenithColor = {0.22f, 0.24f, 0.45f};
    s->horizonColor = {0.98f, 0.56f, 0.30f};
    s->groundColor = {0.30f, 0.22f, 0.20f};
    s->horizonSharpness = 0.55f;
    // Normalising barely changes this vector, whose length is 0.997; y stays near 0.10, which puts
    // the sun about 6 degrees above the horizon.
    s->sunDirection = glm::normalize(glm::vec3(-0.75f, 0.10f, -0.65f));
    s->sunColor = {1.0f, 0.78f, 0.45f};
    s->sunSize = 2.4f;
    s->sunGlow = 0.9f;
    s->lightColor = {1.0f, 0.68f, 0.42f};
    s->lightIntensity = 1.0f;
    s->ambientSky = {0.45f, 0.38f, 0.50f};
    s->ambientGround = {0.32f, 0.22f, 0.18f};
    s->fogColor = {0.78f, 0.50f, 0.38f};
    return std::shared_ptr<const SkyMaterial>(s);
  }();
  return sky;
}

std::shared_ptr<const SkyMaterial> SkyMaterial::night() {
  static const auto sky = [] {
    auto s = std::make_shared<SkyMaterial>();
    s->name = "night";
    s->zenithColor = {0.02f, 0.03f, 0.08f};
    s->horizonColor = {0.08f, 0.11f, 0.20f};
    s->groundColor = {0.03f, 0.03f, 0.04f};
    s->horizonSharpness = 0.4f;
    // With `moon` set below, the sun fields describe the moon: this direction, its colour and its
    // size.
    s->sunDirection = glm::normalize(glm::vec3(0.35f, 0.55f, -0.5f));
    s->sunColor = {0.85f, 0.88f, 0.95f};
    s->sunSize = 2.0f;
    s->sunGlow = 0.25f;
    s->moon = true;
    s->stars = 0.8f;
    s->lightColor = {0.45f, 0.55f, 0.80f};
    s->lightIntensity = 0.55f;
    s->ambientSky = {0.16f, 0.20f, 0.32f};
    s->ambientGround = {0.07f, 0.07f, 0.09f};
    s->fogColor = {0.07f, 0.09f, 0.16f};
    return std::shared_ptr<const SkyMaterial>(s);
  }();
  return sky;
}

}  // namespace sl
