// Draws a mesh with a material at its object's transform.
#pragma once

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
};

}  // namespace sl
