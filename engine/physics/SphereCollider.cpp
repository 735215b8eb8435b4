// Sphere collider: Bullet sphere shapes from the radius and the object's scale.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConversions.h"

namespace sl {
namespace {
constexpr float kMinRadius = 1e-4f;
constexpr float kPi = 3.14159265358979f;

// A sphere stays round under uneven scale by taking the largest component: radius 0.5 at scale (1,
// 3, 2) gives 1.5. A zero radius ends at kMinRadius.
float scaledRadius(float radius, const glm::vec3& scale) {
  return std::max(std::abs(radius) * std::max({scale.x, scale.y, scale.z}), kMinRadius);
}
}  // namespace

void SphereCollider::setRadius(float radius) {
  if (radius == radius_) return;
  // Stored before shapeChanged(), since makeShape() reads radius_.
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
  return std::make_unique<btSphereShape>(scaledRadius(radius_, scale));
}

// Uses the same clamped radius as makeShape(), so volume and shape agree; radius 0.5 at unit scale
// gives about 0.524.
float SphereCollider::volume(const glm::vec3& scale) const {
  const float r = scaledRadius(radius_, scale);
  return 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace sl
