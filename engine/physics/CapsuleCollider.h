// A capsule-shaped collider: a cylinder with hemispherical ends along one local axis.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class CapsuleCollider : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = Y)
      : radius_(radius), height_(height), direction_(direction) {}

  // Scaled by the larger of the object's two scale components across the axis.
  float radius() const { return radius_; }
  void setRadius(float radius);
  // Full length from end to end, caps included; below twice the radius it is a sphere.
  float height() const { return height_; }
  void setHeight(float height);
  // The local axis the capsule runs along: 0, 1 or 2 for X, Y or Z.
  int direction() const { return direction_; }
  void setDirection(int direction);

  std::string_view typeName() const override { return "CapsuleCollider"; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  float volume(const glm::vec3& scale) const override;

 private:
  // The scaled radius and end-to-end length.
  void scaledSize(const glm::vec3& scale, float& radius, float& height) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = Y;
};

}  // namespace sl
