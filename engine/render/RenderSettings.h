// The scene's look: its sky, ambient light and distance fog. Every scene load puts the
// defaults back (the clear-day sky and its light), so a scene sets only what differs.
// Setting a sky also takes the ambient and fog colours that come with it.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Subsystem.h"

namespace sl {

class Engine;
class SkyMaterial;

class RenderSettings : public Subsystem {
 public:
  static RenderSettings& of(Engine& engine);
  RenderSettings();

  const std::shared_ptr<const SkyMaterial>& sky() const { return sky_; }
  // Null leaves cameras that clear to the sky with their background colour.
  void setSky(std::shared_ptr<const SkyMaterial> sky);

  // Hemisphere ambient light: from above, and from below.
  glm::vec3 ambientSky{0.55f, 0.62f, 0.72f};
  glm::vec3 ambientGround{0.36f, 0.33f, 0.28f};
  float ambientIntensity = 1.0f;

  // Linear distance fog from fogStart to fogEnd metres.
  bool fog = true;
  glm::vec3 fogColor{0.70f, 0.78f, 0.88f};
  float fogStart = 40.0f;
  float fogEnd = 320.0f;

  // Back to the defaults.
  void reset();
  void sceneUnloading(Engine&) override { reset(); }

 private:
  std::shared_ptr<const SkyMaterial> sky_;
};

}  // namespace sl
