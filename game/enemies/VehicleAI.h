// The enemy vehicle: drives its waypoint path into the level with its wheels turning and its
// turret following the player, stops at the first stop volume (tag "VehicleAI") on its way and
// from then on fires bursts from the turret at the player, on foot or in the vehicle, until it
// is destroyed. It takes the player's shots itself (its damage per weapon, its explosion).
//
// Layout it relies on: its own object carries a box collider, a physics body and the path
// follower; child 3 is the turret; the first canvas among its children is the health display.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/combat/ShotTarget.h"

namespace sl {
class PhysicsBody;
namespace ui {
class Image;
}
}  // namespace sl

class VehicleAI : public sl::Component, public ShotTarget {
 public:
  // Turned about their own x axis while the vehicle drives.
  std::vector<sl::Ref<sl::Object>> wheels;
  // Degrees per physics step; 0 from the arrival on.
  float wheelsSpeed = 1;
  // 100 = full; destroyed at 0 or below.
  float Health = 100;

 private:
  sl::Ref<sl::Object> _MiniGun;
  sl::Ref<sl::Object> Player;

 public:
  sl::Ref<sl::Object> BulletSpawnPoint;

 private:
  glm::vec3 randomFire{0.0f};
  sl::Ref<sl::PhysicsBody> rigid;

 public:
  // The visual bullet (a tracer that deals no damage) and the colours its line may take; one is
  // picked when the vehicle first becomes active.
  sl::Template bullets;
  std::array<glm::vec4, 4> bulletsMaterial{glm::vec4(1.0f, 0.85f, 0.5f, 1.0f), glm::vec4(1.0f, 0.6f, 0.3f, 1.0f),
                                           glm::vec4(1.0f, 0.95f, 0.8f, 1.0f), glm::vec4(1.0f, 0.4f, 0.2f, 1.0f)};

 private:
  bool isAtPos = false;

 public:
  // The explosion left where it is destroyed.
  sl::Template Explosive;
  // Its particle system bursts at every shot.
  sl::Ref<sl::Object> MuzzleFlash;
  sl::Ref<sl::ui::Image> EnemyHealthBar;
  sl::Ref<sl::Object> EnemyFloatingHealth;
  // The health panel (its child 1 has the "ShowHealth" trigger).
  sl::Ref<sl::Object> healthCanvas;
  // Game seconds between two rays of a firing phase; 0 fires every physics step.
  float shotInterval = 0.0f;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(sl::Collider& other) override;
  std::string_view typeName() const override { return "VehicleAI"; }

  // A shot of the player's weapons: its damage per weapon, and at 0 health the explosion.
  bool takeShot(const Shot& shot) override;
  sl::Object* healthDisplay() const override { return healthCanvas.get(); }
  // While it lives and fires.
  bool botShouldShoot() const override { return firing() && Health > 0; }
  bool alive() const override { return Health > 0; }
  bool shooting() const override { return firing(); }
  // Its hull, above the wheels.
  std::vector<glm::vec3> aimPoints() const override;

  // In a firing phase.
  bool firing() const { return isAtPos; }

 private:
  sl::Routine ShootingRandomization();
  void fire();

  float sinceShot_ = 0;  // game seconds since the last ray
};
