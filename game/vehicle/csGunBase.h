// The magazine and timing settings of a gun of the weapon pieces; the vehicle's rotary gun
// (csGun) builds on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/vehicle/csFunctionGroup.h"

class csGunBase : public csFunctionGroup {
 public:
  Dimension DimissionType = Dimension::_3D;
  // Muzzle points: each shot leaves from one along its forward axis.
  std::vector<sl::Ref<sl::Object>> FirePoint;
  bool isCatridge = false;
  // Where the casing of each fire point's shot is thrown out.
  std::vector<sl::Ref<sl::Object>> CatridgeCasePoint;
  sl::Template CatridgeCase;
  bool isMuzzle = false;
  sl::Template Muzzle;
  // Cloned per shot for its sound; may be empty.
  sl::Template RaycastFireSound;
  float RaycastMaxLength = 0;
  // Time since the last shot; a shot needs it above MaxFireDelayTime.
  float FireDelay = 0;
  float MaxFireDelayTime = 0.5f;
  // Reload time left; the gun fires only while it is below 0.
  float ReloadDelay = 0;
  float MaxReloadDelayTime = 2;
  // Shots fired from the current magazine.
  int BulletAmmo = 0;
  int MaxBulletAmmo = 30;

  // Used by the projectile and two-dimensional pieces, not by the 3D gun.
  std::vector<std::string> TargetTag;
  float RigidBodyHitForce = 0;
  float RigidBodyHitRadious = 0;
  BulletKind _BulletKind = BulletKind::Explosive;
  sl::Template RaycastHitEffect;

  std::string_view typeName() const override { return "csGunBase"; }
};
