// Per-object material copies for bodies built from many renderers.
#include "engine/render/MaterialSlots.h"

#include <functional>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace sl {

// Gives one object its own copies of shared materials on demand. The slots start out shared;
// instance() copies a slot's material once, repoints the renderers at and below the object, and
// marks the slot as owned. setMainTexture() edits only through that copy, while material() just
// looks.
std::shared_ptr<Material> MaterialSlots::material(int slot) const {
  if (slot < 0 || slot >= count()) return nullptr;
  return materials_[static_cast<size_t>(slot)];
}

std::shared_ptr<Material> MaterialSlots::instance(int slot) {
  if (slot < 0 || slot >= count()) return nullptr;
  const auto i = static_cast<size_t>(slot);
  // owned_ starts empty and grows here, with new slots counted as shared.
  if (owned_.size() < materials_.size()) owned_.resize(materials_.size(), false);
  if (owned_[i] || !materials_[i]) return materials_[i];
  // Keeps the old pointer, since swap matches renderers by identity, not by look.
  const std::shared_ptr<Material> shared = materials_[i];
  auto copy = std::make_shared<Material>(*shared);
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(Object&)> swap = [&](Object& o) {
    for (const auto& c : o.components())
      if (auto* r = c->as<MeshRenderer>(); r && r->material == shared) r->material = copy;
    for (const auto& child : o.children()) swap(*child);
  };
  swap(object());
  materials_[i] = copy;
  owned_[i] = true;
  return copy;
}

void MaterialSlots::setMainTexture(int slot, const Texture& texture) {
  if (auto m = instance(slot)) {
    m->pattern = texture.pattern;
    m->baseColor = texture.tint;
    m->patternScale = texture.scale;
  }
}

}  // namespace sl
