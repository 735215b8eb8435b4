// Surface properties of a collider: friction and bounciness. Shared between colliders through
// a shared pointer; assign it again with Collider::setMaterial after editing its fields.
#pragma once

namespace sl {

struct PhysicsMaterial {
  // Bullet models one Coulomb coefficient, taken from dynamicFriction; staticFriction is kept
  // for callers that read it back. Two touching surfaces use the average of their values.
  float staticFriction = 0.6f;
  float dynamicFriction = 0.6f;
  // 0 is no bounce, 1 keeps all of the speed; combined as the average of the two surfaces.
  float bounciness = 0.0f;
};

}  // namespace sl
