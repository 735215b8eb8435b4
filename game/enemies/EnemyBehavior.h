// The enemy soldier: its hit points and health display, the player's shots it takes and its
// death by each kind of kill; the alert on the player's first shot, turning toward the player,
// the cover and shooting cycles through its animation state machine, and the return fire: one
// hitscan ray per physics step while its firing window is open, damage to the player and the
// level's failure at the player's death.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/MaterialSlots.h"
#include "game/combat/ShotTarget.h"
#include "game/combat/SoldierAlert.h"
#include "game/enemies/SoldierKill.h"

namespace sl {
class Animator;
class PhysicsBody;
namespace ui {
class Image;
}
}  // namespace sl

class EnemyBehavior : public sl::Component, public sl::AnimationEventReceiver, public ShotTarget {
 public:
  enum class Weapon { Rifle = 0, Sniper = 1, Pistol = 2 };

 private:
  sl::Ref<sl::Animator> anim;
  sl::Ref<sl::PhysicsBody> rigid;
  sl::Ref<sl::Object> Player;
  sl::Ref<sl::Object> VPlayer;

 public:
  // This soldier has performed its alert reaction.
  bool IsAleradyAlerted = false;
  // The firing window: PlayAnim opens it, StopAnim closes it.
  bool isFiringAtTheMoment = false;

 private:
  bool isDead = false;

 public:
  // Hit points; 100 fills the health bar.
  float Health = 100;
  // Behaviour class: 1 and 2 react to the alert, 2 walks waypoint paths (its path follower is
  // stopped at its death).
  int EnemyState = 1;
  // The names of the two waypoint paths the soldier switches between.
  std::array<std::string, 2> PathName;
  // The muzzle flash: its animation state machine has "isMuzzle"; its child 1 is the laser sight.
  sl::Ref<sl::Object> muzzleFlash;
  // The muzzle point: origin of the shot ray, of the laser aim and of the visual bullet.
  sl::Ref<sl::Object> BulletSpawnPoint;
  // The visual bullet, one of BulletChoice picked when first active.
  sl::Template Bullet;
  std::array<sl::Template, 4> BulletChoice;
  // The alert flag shared by every soldier: false at level start, raised when the player fires
  // or a soldier is spawned, never cleared during a level.
  static inline bool& IsPlayerFiring = SoldierAlert::IsPlayerFiring;
  Weapon weapons = Weapon::Rifle;
  // The cover cycles' phases in seconds (shortest, longest): the cycle of a soldier alerted where
  // he stands, and the one of a soldier who ran into a hide point. Template data: how long a
  // soldier stays down and how long he stays up shooting.
  glm::vec2 walkCover{4.0f, 8.0f};
  glm::vec2 walkShooting{0.5f, 2.0f};
  glm::vec2 runCover{2.0f, 5.0f};
  glm::vec2 runShooting{1.0f, 2.0f};
  // Scales the aim error added to each shot (each component -1 or 0 times this, in metres).
  float aimSpread = 1.0f;
  // The health display, found when first active under the first canvas among the children:
  // the panel (canvas child 0), its bar (panel child 0, child 0) and its floating number
  // (panel child 1, with a text and the "ShowHealth" trigger).
  sl::Ref<sl::ui::Image> EnemyHealthBar;
  sl::Ref<sl::Object> EnemyFloatingHealth;
  sl::Ref<sl::Object> healthCanvas;

 private:
  // Aim error added to each shot direction; each component -1 or 0, drawn every frame.
  glm::vec3 randomFire{0.0f};

 public:
  // Leg and body textures; one of each is picked at random whenever the soldier is enabled and
  // put on its own copies of the body's materials (slot 0 the legs, 1 the body, on child 3).
  std::array<sl::Texture, 3> bodyMaterial{};
  std::array<sl::Texture, 3> legsMaterial{};

  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(sl::Collider& other) override;
  bool callOperation(std::string_view name) override;
  // Animation events that carry an argument: Sounds(gun name).
  bool onAnimationEvent(std::string_view name, const sl::AnimationEventArg& arg) override;
  std::string_view typeName() const override { return "EnemyBehavior"; }

  // The alert reaction: run, and start the cover cycle (class 1) or switch paths (class 2).
  void onAlert();
  // Animation events: open and close the firing window with the muzzle flash.
  void PlayAnim();
  void StopAnim();
  // Animation event: asks the level controller for more soldiers when none is left standing.
  void GenerateEnemies();
  // A soldier cloned into a level takes the level's two paths (children 0 and 1 of
  // `levelPaths`) as the ones it switches between, and its path follower starts on the second.
  void takeLevelPaths(const sl::Object& levelPaths);
  // Animation events for the weapon's sounds.
  void Sounds(std::string_view gunName);
  void WeaponSoundOff() {}
  void DieSound();

  // A shot: the damage of its weapon on the part it struck, and the death at 0 health.
  bool takeShot(const Shot& shot) override;
  sl::Object* healthDisplay() const override { return healthCanvas.get(); }
  // While it lives.
  bool botShouldShoot() const override { return Health > 0; }
  // The one test of a soldier's death: at 0 health or below it is dead.
  bool alive() const override { return Health > 0; }
  // Risen with the laser sight showing.
  bool shooting() const override;
  // The head (where it stands) then the chest.
  std::vector<glm::vec3> aimPoints() const override;
  // The soldier's death, the same for every weapon but for the data of the kind of kill:
  // `struck` is what the killing shot struck (the soldier, or its head for the bullet camera's
  // head kill), `banner` the killer's kill banner.
  void Killed(KillPath path, sl::Object& struck, sl::Animator* banner);

  bool dead() const { return isDead; }
  // The laser sight (child 1 of the muzzle flash), if any.
  sl::Object* laserSight() const;

 private:
  void closeLaser();
  void LevelFail();
  sl::Routine ForWalkState();
  sl::Routine ForRunningState();
  sl::Routine coverCycle(float coverMin, float coverMax, float shootMin, float shootMax);
  void aimLaser();
  void fire();
  void hitPlayer(sl::Object& target);
  void hitVehicle();
  void spawnVisualBullet(const glm::vec3& from, const glm::vec3& to);
  float damage(float min, float max);
  void decayShake();
};
