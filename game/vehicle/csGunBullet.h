// A travelling projectile of the weapon pieces: it flies along its own forward axis at Speed
// for LifeTime seconds. The first thing it strikes switches its sphere collider off, so it
// passes through everything after; an explosive one pushes the bodies of its target tags away
// where it strikes and where it ends; one that strikes an object of its target tags is gone.
//
// It finds what it strikes by sweeping a ray along each frame's move (against `collidesWith`),
// so a fast projectile cannot tunnel through a thin wall between two frames. The engine has no
// two-dimensional physics, so the two-dimensional hit never happens here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "game/vehicle/csFunctionGroup.h"

class csGunBullet : public csFunctionGroup {
 public:
  float LifeTime = 1.0f;

 private:
  float _Time = 0.0f;

 public:
  float RigidBodyHitForce = 100.0f;
  float RigidBodyHitRadious = 100.0f;
  // Cloned on a two-dimensional hit.
  sl::Template HitEffect;
  // The tags that stop the projectile and that its explosion pushes.
  std::vector<std::string> TargetTag;
  float Speed = 0.0f;
  BulletKind _BulletKind = BulletKind::Normal;
  // What the sweep looks for.
  sl::LayerMask collidesWith = sl::layers::defaultRaycast;

  void update() override;
  std::string_view typeName() const override { return "csGunBullet"; }

  float age() const { return _Time; }

 private:
  void strike(sl::Object& other);
  bool isTarget(const sl::Object& other) const;

  bool passesThrough_ = false;
  bool ended_ = false;
};
