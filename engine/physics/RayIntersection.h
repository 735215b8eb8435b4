// Exact ray tests against the shapes colliders are made of (boxes, spheres, capsules), used by
// the world's ray casts in place of Bullet's iterative convex cast, which is slower and less exact.
#pragma once

#include "engine/physics/BulletConversions.h"

namespace sl::bullet {

struct ShapeHit {
  float distance = 0.0f;
  btVector3 normal{0, 0, 0};  // world space, unit length
};

// Casts the ray (origin, unit direction) against the shape placed at `pose`, up to maxDistance.
// A ray that starts inside the shape does not hit it; a shape of another kind is never hit.
bool rayCastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, float maxDistance, ShapeHit& hit);

}  // namespace sl::bullet
