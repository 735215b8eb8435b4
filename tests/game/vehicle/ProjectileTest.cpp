// The weapon pieces' projectile: its flight and lifetime, what a strike does by kind and target
// tag, and the toolkit's default settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/vehicle/csGuidedCheck.h"
#include "game/vehicle/csGunBase.h"
#include "game/vehicle/csGunBullet.h"
#include "game/vehicle/csLaserBase.h"

namespace {

// A projectile at the origin flying along -Z.
csGunBullet* projectile(sl::Engine& e, float lifeTime, float speed, csFunctionGroup::BulletKind kind) {
  sl::Object* o = e.createObject("Projectile");
  o->setLayer(sl::layers::IgnoreRaycast);  // its own sphere is not what it strikes
  o->addComponent<sl::SphereCollider>(0.05f);
  auto* p = o->addComponent<csGunBullet>();
  p->LifeTime = lifeTime;
  p->Speed = speed;
  p->_BulletKind = kind;
  return p;
}

// Time and position are read before each step, so when the loop ends they hold the last frame in
// which the projectile still existed. The Ref turns false once its object is destroyed, which is
// what ends the loop; 200 frames, about 3.3 s at 60 a second, only bound a projectile that never
// dies.
TEST(ProjectileTest, FliesItsSpeedForItsLifeAndIsGoneInTheFirstFrameAfter) {
  sl::Engine e;
  sl::Ref<csGunBullet> p = projectile(e, 2.0f, 50.0f, csFunctionGroup::BulletKind::Normal);
  sl::Ref<sl::Object> o = &p->object();
  double lastSeen = 0;
  float lastZ = 0;
  for (int frame = 0; frame < 200 && o; ++frame) {
    lastZ = o->position().z;
    lastSeen = e.time().time();
    e.step();
  }
  EXPECT_FALSE(o) << "destroyed";
  EXPECT_NEAR(lastSeen, 2.0, 1.0 / 60 + 1e-6) << "in the first frame after 2 s";
  // 50 units a second for 2 s make 100. The slack is the distance flown in one frame, 50 / 60 or
  // about 0.83 units, because the life can end anywhere within a frame.
  EXPECT_NEAR(-lastZ, 100.0f, 50.0f / 60 + 0.01f) << "100 units along its forward axis";
}

// The wall carries no tag from TargetTag, so the strike must not stop the projectile.
TEST(ProjectileTest, AGrazeOutsideItsTargetsSwitchesItsColliderOffAndItFliesOnThrough) {
  sl::Engine e;
  sl::Object* wall = e.createObject("Wall");
  wall->setPosition({0, 0, -10});
  wall->addComponent<sl::BoxCollider>(glm::vec3(4, 4, 0.2f));
  csGunBullet* p = projectile(e, 1.0f, 60.0f, csFunctionGroup::BulletKind::Normal);
  p->TargetTag = {"EnemyVehicle"};
  sl::Ref<sl::Object> o = &p->object();
  e.runSeconds(0.5);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->getComponent<sl::SphereCollider>()->enabled());
  // At 60 units a second, 0.5 s covers about 30 units. Being beyond -20 therefore puts it well
  // past the wall at -10, not resting against it.
  EXPECT_LT(o->position().z, -20.0f) << "through the wall";
  // 0.5 s and 0.6 s add up to 1.1 s, just over the 1 s life.
  e.runSeconds(0.6);
  EXPECT_FALSE(o) << "gone when its life ends";
}

TEST(ProjectileTest, AnExplosiveOneStruckOnATargetPushesItsTaggedBodiesAndIsGone) {
  sl::Engine e;
  sl::Object* target = e.createObject("Target");
  target->setTag("EnemyVehicle");
  target->setPosition({0, 0, -10});
  target->addComponent<sl::BoxCollider>(glm::vec3(2, 2, 2));
  auto* body = target->addComponent<sl::PhysicsBody>();
  // Without gravity the body moves only if the strike pushes it, and a small upward lift is not
  // hidden by falling.
  body->setUseGravity(false);
  csGunBullet* p = projectile(e, 2.0f, 60.0f, csFunctionGroup::BulletKind::Explosive);
  p->TargetTag = {"EnemyVehicle"};
  p->RigidBodyHitForce = 500;
  p->RigidBodyHitRadious = 20;
  sl::Ref<sl::Object> o = &p->object();
  // The target is 10 units away, reached in about 0.17 s. Since 0.4 s is far short of the 2 s
  // life, a projectile that is gone by now was ended by the strike and not by its age.
  e.runSeconds(0.4);
  EXPECT_FALSE(o) << "stopped by its target";
  EXPECT_LT(body->velocity().z, -0.01f) << "pushed away from where it struck";
  EXPECT_GT(body->velocity().y, 0.0f) << "with the upward lift";
}

// The components are built directly, without an engine or an owning object, so the values read are
// those construction alone leaves.
TEST(ProjectileTest, TheToolkitsSettingsStartAtTheirDefaults) {
  const csGunBase gun;
  EXPECT_EQ(gun.DimissionType, csFunctionGroup::Dimension::_3D);
  EXPECT_EQ(gun._BulletKind, csFunctionGroup::BulletKind::Explosive);
  EXPECT_EQ(gun.MaxFireDelayTime, 0.5f);
  EXPECT_EQ(gun.MaxReloadDelayTime, 2.0f);
  EXPECT_EQ(gun.MaxBulletAmmo, 30);
  const csLaserBase laser;
  EXPECT_EQ(laser._LaserKind, csFunctionGroup::BulletKind::Explosive);
  EXPECT_EQ(laser.Offset, 1.0f);
  EXPECT_EQ(laser.Width, 1.5f);
  EXPECT_TRUE(std::isinf(laser.MaxLength));
  EXPECT_FALSE(csGuidedCheck().isLocked);
}

}  // namespace
