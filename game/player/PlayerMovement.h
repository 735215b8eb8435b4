// The on-foot player's body: pushes it with the movement axes, turns it toward the look point
// while aiming (or toward the movement otherwise), holds it still with friction and drag when
// standing, and keeps its health with the health bar.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/combat/HitDirection.h"

namespace sl {
class Collider;
class PhysicsBody;
namespace ui {
class Image;
}
}  // namespace sl

class InputManager;
class StatesManager;

class PlayerMovement : public sl::Component, public HitDirection {
 public:
  sl::Ref<InputManager> ih;
  sl::Ref<StatesManager> states;
  sl::Ref<sl::PhysicsBody> rb;
  glm::vec3 lookPosition{0.0f};
  glm::vec3 storeDirection{0.0f};
  sl::Ref<sl::ui::Image> health;
  float PlayerHealth = 100;
  float runSpeed = 400;
  float walkSpeed = 200;
  float aimSpeed = 100;
  float speedMultiplier = 1;
  float rotateSpeed = 10;
  float turnSpeed = 5;
  float horizontal = 0;
  float vertical = 0;
  glm::vec3 lookDirection{0.0f};
  std::shared_ptr<sl::PhysicsMaterial> zFriction;
  std::shared_ptr<sl::PhysicsMaterial> mFriction;
  sl::Ref<sl::Collider> col;
  void HandleMovemetnt(const glm::vec3& h, const glm::vec3& v, bool onGround);
  void HandleRotation(const glm::vec3& h, const glm::vec3& v, bool onGround);
  float speed() const;
  // At 0 health or below, whatever took it there: the player's aim and fire are off.
  bool dead() const { return PlayerHealth <= 0; }

  void start() override;
  void update() override;
  void fixedUpdate() override;
  std::string_view typeName() const override { return "PlayerMovement"; }

 private:
  bool onGround_ = false;
};
