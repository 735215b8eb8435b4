// The travelling projectile.
#include "game/vehicle/csGunBullet.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"

// Each update ages the projectile, ends it once it is past its lifetime, then sweeps a ray along
// the frame's step and hands a hit to strike before moving on. Two flags hold this together:
// passesThrough_ limits the sweep to one strike, and ended_ keeps the end-of-life blast and
// destroy from running a second time.
bool csGunBullet::isTarget(const sl::Object& other) const {
  for (const std::string& tag : TargetTag)
    if (other.compareTag(tag)) return true;
  return false;
}

void csGunBullet::strike(sl::Object& other) {
  passesThrough_ = true;
  if (auto* sphere = getComponent<sl::SphereCollider>()) sphere->setEnabled(false);
  if (_BulletKind == BulletKind::Explosive)
    ExplosionPush(TargetTag, RigidBodyHitForce, RigidBodyHitRadious, object().position());
  if (isTarget(other)) engine().destroy(&object());
}

void csGunBullet::update() {
  const float dt = engine().time().deltaTime();
  _Time += dt;
  if (_Time > LifeTime && !ended_) {
    ended_ = true;
    if (_BulletKind == BulletKind::Explosive)
      ExplosionPush(TargetTag, RigidBodyHitForce, RigidBodyHitRadious, object().position());
    engine().destroy(&object());
  }
  // It moves this frame whatever happened above: a destroy takes effect at the frame's end.
  const glm::vec3 from = object().position();
  const glm::vec3 step = object().forward() * Speed * dt;
  const float length = glm::length(step);
  // The length test keeps the division below away from zero, as when Speed or the frame time is 0.
  // At Speed 20 and a 0.02 s frame the ray is 0.4 long.
  if (!passesThrough_ && length > 1e-6f) {
    sl::RaycastHit hit;
    if (sl::PhysicsWorld::of(engine()).raycast(from, step / length, length, hit, collidesWith) && hit.object &&
        hit.object != &object())
      strike(*hit.object);
  }
  object().setPosition(from + step);
}
