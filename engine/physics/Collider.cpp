// Collider base: registration with the physics world and the settings every shape shares.
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace sl {

Collider::Collider() = default;

Collider::~Collider() {
  // The engine disables a component before deleting it; this only covers a collider deleted
  // some other way, and tells no one.
  if (world_) world_->removeCollider(*this, false);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->colliderTriggerChanged(*this);
}

void Collider::setCenter(const glm::vec3& center) {
  if (center == center_) return;
  center_ = center;
  shapeChanged();
}

void Collider::setMaterial(std::shared_ptr<PhysicsMaterial> material) {
  material_ = std::move(material);
  if (world_) world_->colliderMaterialChanged(*this);
}

PhysicsBody* Collider::attachedBody() const {
  if (world_ && !dirty_) return owner_;
  if (world_) return world_->nearestBody(object());
  if (PhysicsWorld* w = engine().subsystem<PhysicsWorld>()) return w->nearestBody(object());
  return nullptr;
}

void Collider::onEnable() { PhysicsWorld::of(engine()).addCollider(*this); }

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this, true);
}

void Collider::shapeChanged() {
  if (world_) world_->colliderShapeChanged(*this);
}

}  // namespace sl
