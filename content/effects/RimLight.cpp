// The enemies' outline light.
#include "content/effects/RimLight.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Level_Selection.h"

namespace content {

// Chooses a rim colour by sky and, when the component starts, writes it to the opaque meshes below
// its object. Skies other than 2 and 3 share the neutral default. Renderers without a material are
// skipped.
glm::vec3 enemyRimFor(int sky) {
  switch (sky) {
    case 3:
      return {0.30f, 0.38f, 0.52f};  // moonlight
    case 2:
      return {0.22f, 0.15f, 0.08f};  // the low sun behind
    default:
      return {0.12f, 0.12f, 0.11f};
  }
}

void RimLight::start() {
  const glm::vec3 rim = enemyRimFor(Level_Selection::currentSkybox);
  for (sl::MeshRenderer* r : object().getComponentsInChildren<sl::MeshRenderer>(true))
    if (r->material && r->material->blend == sl::Material::Blend::Opaque) r->rimLight = rim;
}

}  // namespace content
