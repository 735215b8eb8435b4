// The materials that the renderers under one object share, by slot: a body built from many
// meshes can be dressed as if it were one mesh with a few materials. `instance(slot)` gives
// this object its own copy of a slot's material (every renderer below that used the shared one
// now uses the copy), so changing it leaves other clones of the same template alone.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace sl {

// A surface's main texture: its pattern, the tint the pattern is drawn in and its scale.
struct Texture {
  Material::Pattern pattern = Material::Pattern::None;
  glm::vec4 tint{1.0f};
  float scale = 1.0f;
};

class MaterialSlots : public Component {
 public:
  MaterialSlots() = default;
  explicit MaterialSlots(std::vector<std::shared_ptr<Material>> shared) : materials_(std::move(shared)) {}

  int count() const { return static_cast<int>(materials_.size()); }
  // The slot's current material, shared or this object's own; null outside the slots.
  std::shared_ptr<Material> material(int slot) const;
  // This object's own copy of the slot's material, made on first use; null outside the slots.
  std::shared_ptr<Material> instance(int slot);
  // Sets the main texture of this object's own copy of the slot.
  void setMainTexture(int slot, const Texture& texture);

  std::string_view typeName() const override { return "MaterialSlots"; }

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
};

}  // namespace sl
