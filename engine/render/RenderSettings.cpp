// The scene's sky, ambient light and fog.
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/SkyMaterial.h"

namespace sl {

// Keeps one set of look values per engine, made on first request. Construction and every reset go
// through setSky, so the colours come from the sky.
RenderSettings& RenderSettings::of(Engine& engine) { return engine.subsystemOrAdd<RenderSettings>(); }

RenderSettings::RenderSettings() { reset(); }

void RenderSettings::setSky(std::shared_ptr<const SkyMaterial> sky) {
  sky_ = std::move(sky);
  // A null sky leaves the previous ambient and fog colours standing.
  if (sky_) {
    ambientSky = sky_->ambientSky;
    ambientGround = sky_->ambientGround;
    fogColor = sky_->fogColor;
  }
}

void RenderSettings::reset() {
  ambientIntensity = 1.0f;
  fog = true;
  fogStart = 40.0f;
  fogEnd = 320.0f;
  setSky(SkyMaterial::clearDay());
}

}  // namespace sl
