// The base of every collider: a shape on an object that bodies collide with, rays strike and
// trigger volumes detect. BoxCollider, SphereCollider and CapsuleCollider give the shapes.
//
// A collider belongs to the nearest enabled PhysicsBody on its object or above it and moves with
// it; without one it is static and follows its object whenever game code moves the object.
// The object's scale applies to the shape. A disabled collider, or one on an inactive object,
// is out of the simulation: nothing collides with it, rays pass through it.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionObject;
class btCollisionShape;

namespace sl {

class PhysicsBody;
class PhysicsWorld;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger volume reports overlaps (onTriggerEnter/Stay/Exit) instead of colliding.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);

  // The shape's centre in the object's local space; it scales with the object.
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);

  // Null means the default surface (friction 0.6, no bounce).
  const std::shared_ptr<PhysicsMaterial>& material() const { return material_; }
  void setMaterial(std::shared_ptr<PhysicsMaterial> material);

  // The body this collider moves with, or null for a static collider.
  PhysicsBody* attachedBody() const;

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Collider"; }

 protected:
  // The Bullet shape for the object's scale (absolute values), centred on the origin.
  virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
  // The shape's volume at that scale; a body shares its mass among its colliders by volume.
  virtual float volume(const glm::vec3& scale) const = 0;
  // The shape kinds call this when a dimension changes, so the simulation picks it up.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  std::shared_ptr<PhysicsMaterial> material_;

  // Bookkeeping of the world this collider is registered in (between onEnable and onDisable).
  PhysicsWorld* world_ = nullptr;
  uint32_t id_ = 0;               // registration id; a new one each time it registers
  int worldIndex_ = -1;           // position in the world's list of colliders
  PhysicsBody* owner_ = nullptr;  // the body it moves with
  bool inCompound_ = false;       // part of owner_'s compound shape (non-trigger colliders)
  int childIndex_ = -1;           // position in that compound
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> standalone_;  // static colliders and triggers
  glm::vec3 scale_{1.0f};                          // the scale baked into shape_
  glm::vec3 relPosition_{0.0f};                    // pose in the owner's frame, for compound members
  glm::quat relRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t stamp_ = 0;  // object pose stamp last synced
  uint64_t lastMoveStep_ = 0;
  int layer_ = 0;       // object layer last synced
  bool dirty_ = false;  // queued for placement in the world
  bool shapeDirty_ = true;
  bool moved_ = false;         // a static collider that game code has moved
  bool movingListed_ = false;  // in the world's list of recently moved static colliders
};

}  // namespace sl
