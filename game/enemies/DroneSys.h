// The enemy drone: flies straight to the first of the level's two "DroneWaypoint" objects, then
// shuttles between them for its whole life, always turned toward the player. Each arrival
// starts one more fire cycle (fire and silence in equal halves of 2, 3 or 4 s), so after
// several arrivals the cycles overlap. It moves, turns and fires in its frame update, one ray a
// frame while firing. It takes the player's shots itself (its damage per weapon, its explosion).
//
// Layout it relies on: its own object carries a box collider (tag "drone") and a physics body;
// child 1 carries an animation state machine; the first canvas among its children is the
// health display.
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

class DroneSys : public sl::Component, public ShotTarget {
 public:
  // 100 = full; shot down at 0 or below.
  float Health = 100;

 private:
  sl::Ref<sl::Object> Player;

 public:
  sl::Ref<sl::Object> BulletSpawnPoint;

 private:
  glm::vec3 randomFire{0.0f};
  sl::Ref<sl::PhysicsBody> rigid;
  sl::Ref<sl::Object> waypoint1;
  sl::Ref<sl::Object> waypoint2;

 public:
  // The visual bullet (a tracer that deals no damage) and the colours its line may take.
  sl::Template bullets;
  std::array<glm::vec4, 4> bulletsMaterial{glm::vec4(1.0f, 0.3f, 0.25f, 1.0f), glm::vec4(1.0f, 0.55f, 0.2f, 1.0f),
                                           glm::vec4(1.0f, 0.9f, 0.6f, 1.0f), glm::vec4(0.9f, 0.2f, 0.5f, 1.0f)};

 private:
  sl::Ref<sl::Object> currentWaypoint;
  bool isAtPos = false;

 public:
  // The explosion left where it is shot down.
  sl::Template Explosive;
  // Its particle system bursts at every shot.
  sl::Ref<sl::Object> MuzzleFlash;
  sl::Ref<sl::ui::Image> EnemyHealthBar;
  sl::Ref<sl::Object> EnemyFloatingHealth;
  // The health panel (its child 1 has the "ShowHealth" trigger).
  sl::Ref<sl::Object> healthCanvas;
  // Game seconds between two rays while firing; 0 fires every frame.
  float shotInterval = 0.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(sl::Collider& other) override;
  std::string_view typeName() const override { return "DroneSys"; }

  // A shot of the player's weapons: its damage per weapon, and at 0 health the explosion.
  bool takeShot(const Shot& shot) override;
  sl::Object* healthDisplay() const override { return healthCanvas.get(); }
  // While it lives and fires.
  bool botShouldShoot() const override { return firing() && Health > 0; }
  bool alive() const override { return Health > 0; }
  bool shooting() const override { return firing(); }
  // Its body.
  std::vector<glm::vec3> aimPoints() const override;

  bool firing() const { return isAtPos; }
  sl::Object* heading() const { return currentWaypoint.get(); }
  sl::Object* firstWaypoint() const { return waypoint1.get(); }

 private:
  sl::Routine ShootingRandomization();
  void fire();

  float sinceShot_ = 0;  // game seconds since the last ray
};
