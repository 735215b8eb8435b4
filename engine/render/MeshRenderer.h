// Draws a mesh with a material at its object's transform.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sl {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;
  // A light that wraps round the edges of what it draws, as seen from the camera (linear colour;
  // black for none): it lifts a figure's outline off a dark background.
  glm::vec3 rimLight{0.0f};

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "MeshRenderer"; }

 private:
  friend class Renderer;
  // What the renderer last saw of this as a shadow caster, so the shadows of things that keep
  // still are drawn once into the shadow cache instead of every frame.
  struct ShadowRecord {
    uint64_t poseStamp = 0;
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    uint64_t stillSince = 0;  // the renderer's frame since which none of the above changed
    uint64_t cachedIn = 0;    // the shadow cache it is drawn into; 0 for none
  };
  mutable ShadowRecord shadow_;
};

}  // namespace sl
