// Visible bodies for the procedural humanoid rig: helmet, face, camouflage uniform, vest,
// gloves and boots made of primitives and hung on the bones, so they follow every pose.
// The player and the soldiers share it with different outfits.
#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Material.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

struct Outfit {
  sl::Material::Pattern camo = sl::Material::Pattern::CamoWoodland;
  glm::vec4 camoTint{1.0f};
  float camoScale = 1.6f;
  glm::vec4 vest{0.22f, 0.25f, 0.17f, 1.0f};
  glm::vec4 helmet{0.25f, 0.29f, 0.19f, 1.0f};
  glm::vec4 skin{0.78f, 0.6f, 0.46f, 1.0f};
  glm::vec4 gloves{0.1f, 0.1f, 0.09f, 1.0f};
  glm::vec4 boots{0.12f, 0.1f, 0.08f, 1.0f};
  glm::vec4 goggles{0.08f, 0.09f, 0.1f, 1.0f};
  // Soldiers wear helmet, goggles and vest; civilians a plain shirt and trousers in these colours.
  bool military = true;
  glm::vec4 shirt{0.6f, 0.25f, 0.2f, 1.0f};
  glm::vec4 trousers{0.2f, 0.25f, 0.4f, 1.0f};
  glm::vec4 hair{0.16f, 0.11f, 0.07f, 1.0f};
};

// The materials a dressed body uses, so a body can be re-dressed: the legs (trousers) and the
// body (shirt and sleeves) take the camouflage.
struct Dressing {
  std::shared_ptr<sl::Material> legs;
  std::shared_ptr<sl::Material> body;
};

// Hangs the outfit's parts on the bones below `character` (made by sl::HumanoidRig::build).
Dressing dressHumanoid(sl::Engine& engine, sl::Object* character, const Outfit& outfit);

}  // namespace content
