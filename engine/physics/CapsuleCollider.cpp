// Capsule collider: Bullet capsule shapes along X, Y or Z from radius, height and scale.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConversions.h"

namespace sl {
namespace {
// Keeps a zero radius or a zero scale from giving Bullet a capsule with no thickness.
constexpr float kMinRadius = 1e-4f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void CapsuleCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (height == height_) return;
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
  // Clamped before the comparison, so 5 counts as 2 and rebuilds nothing when the capsule already
  // runs along Z.
  direction = std::clamp(direction, 0, 2);
  if (direction == direction_) return;
  direction_ = direction;
  shapeChanged();
}

void CapsuleCollider::scaledSize(const glm::vec3& scale, float& radius, float& height) const {
  const int a = direction_;
  // The modulo picks the two axes across the capsule. For direction 1 and scale (2, 3, 1), radius
  // 0.5 and height 2 become 1 and 6.
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  radius = std::max(std::abs(radius_) * across, kMinRadius);
  // This floor keeps the distance between cap centres from going negative in makeShape and volume;
  // at the floor it is 0, a sphere.
  height = std::max(std::abs(height_) * scale[a], 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
  float r, h;
  scaledSize(scale, r, h);
  // Bullet's capsule height is the distance between the two cap centres.
  const float between = h - 2.0f * r;
  switch (direction_) {
    case X:
      return std::make_unique<btCapsuleShapeX>(r, between);
    case Z:
      return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
      return std::make_unique<btCapsuleShape>(r, between);
  }
}

float CapsuleCollider::volume(const glm::vec3& scale) const {
  float r, h;
  scaledSize(scale, r, h);
  // A cylinder between the cap centres, plus the two half-sphere caps as one whole sphere.
  return kPi * r * r * (h - 2.0f * r) + 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace sl
