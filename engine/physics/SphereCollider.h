// A sphere-shaped collider.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}

  // Scaled by the largest of the object's scale components.
  float radius() const { return radius_; }
  void setRadius(float radius);

  std::string_view typeName() const override { return "SphereCollider"; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  float volume(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sl
