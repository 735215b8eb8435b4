// The vehicle's rotary gun: every physics step it marks the enemy its fire points aim at (the
// enemy's health panel shows, the crosshair turns red), fires on its own cadence and magazine
// while the fire button (or its key) is held, and resolves each shot as a ray against soldiers,
// drones, enemy vehicles and scenery, with damage divided by the level's difficulty. It also
// keeps the soldiers' alert up.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/input/Key.h"
#include "game/vehicle/csGunBase.h"

namespace sl {
class Animator;
struct RaycastHit;
}  // namespace sl

class csGun : public csGunBase {
 public:
  enum class Attack { BothAttack, OrderAttack, RandomAttack };
  enum class Kind { Projectile = 0, Ray = 1 };

  // The keyboard fire key, for desktop testing.
  sl::Key AttackKey = sl::Key::A;
  // The visual bullet cloned per shot.
  sl::Template Bullet;
  Attack AttackType = Attack::BothAttack;
  // Only the ray kind resolves hits.
  Kind BulletType = Kind::Ray;
  // Impact effects: [0] scenery, drones and vehicles, [1] soldiers, [2] containers.
  std::array<sl::Template, 3> smokePArticle;
  sl::Template bulletHole;
  // The next fire point of OrderAttack.
  int FirePointOrder = 0;
  // The crosshair: the images under its child 0 take the target colour; child 2 is the hit
  // marker (trigger "isShooting").
  sl::Ref<sl::Object> CrossHair;
  // The enemy health panel shown because the gun points at its owner.
  sl::Ref<sl::Object> HealthCanvasTemp;
  // The kill banner (triggers "bodyShot" and "headShot").
  sl::Ref<sl::Animator> SpriteShot;

  // Fires once if the cadence and the magazine allow, without the key or button test.
  void WeaponFire();

  void awake() override;
  void fixedUpdate() override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "csGun"; }

 private:
  // The fire points the attack type uses this time; OrderAttack advances its order.
  std::vector<size_t> selectFirePoints();
  void markTargets();
  void markFrom(sl::Object& point);
  void fire();
  void shootFrom(size_t index);
  void resolveHit(const sl::RaycastHit& hit);
  bool fireGateOpen() const;
  void setCrosshairColor(const glm::vec4& color);

  sl::Ref<sl::Object> loggedMark_;
};
