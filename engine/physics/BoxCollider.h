// A box-shaped collider.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size) : size_(size) {}

  // Edge lengths in the object's local space.
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size);

  std::string_view typeName() const override { return "BoxCollider"; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  float volume(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace sl
