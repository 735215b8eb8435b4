// Box collider: Bullet box shapes from the size and the object's scale.
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletConversions.h"

namespace sl {
namespace {
// Bullet keeps its collision margin inside a box's extents; a thin box needs a thinner margin.
constexpr float kMaxMargin = 0.04f;
constexpr float kMinHalfExtent = 1e-4f;
}  // namespace

void BoxCollider::setSize(const glm::vec3& size) {
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
  const glm::vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, glm::vec3(kMinHalfExtent));
  auto shape = std::make_unique<btBoxShape>(bullet::toBt(half));
  const float smallest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(kMaxMargin, smallest * 0.25f));
  return shape;
}

float BoxCollider::volume(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(size_) * scale;
  return s.x * s.y * s.z;
}

}  // namespace sl
