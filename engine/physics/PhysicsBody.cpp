// Rigid body: its settings, forces and pose, mapped onto a Bullet rigid body.
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace sl {
namespace {
using bullet::toBt;
using bullet::toGlm;

// Bullet takes mass 0 as static, so a dynamic body must keep some mass.
constexpr float kMinMass = 1e-7f;
// Below these speeds (units and radians per second) for two seconds a body falls asleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
constexpr float kDefaultFriction = 0.6f;

// True when the two sets share at least one flag, so testing FreezeRotation succeeds with a single
// frozen axis; hasConstraints would require all three.
bool has(BodyConstraints set, BodyConstraints flag) { return (set & flag) != BodyConstraints::None; }

// Bullet's damping scales velocity by (1 - d)^step; this picks d so that one step scales it by
// 1 / (1 + drag × step).
float dampingFor(float drag, float step) {
  if (drag <= 0 || step <= 0) return 0;
  // With drag 2 and step 0.5 the power is 2^-2 = 0.25, so d is 0.75; Bullet then scales velocity
  // by 0.25^0.5 = 0.5, which equals 1 / (1 + 2 × 0.5).
  return 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}
}  // namespace

PhysicsBody::PhysicsBody() = default;

PhysicsBody::~PhysicsBody() {
  // Covers a body destroyed while still registered, so that the world is not left with a pointer
  // to it.
  if (world_) world_->removeBody(*this);
}

void PhysicsBody::onEnable() { PhysicsWorld::of(engine()).addBody(*this); }

void PhysicsBody::onDisable() {
  if (world_) world_->removeBody(*this);
}

void PhysicsBody::prepare() const {
  // Collider changes can shift the centre of mass, which is the origin of the Bullet body. Methods
  // that read its transform or push it call this first.
  if (world_) world_->flush();
}

// ---- settings

void PhysicsBody::setMass(float mass) {
  mass = std::max(mass, kMinMass);
  if (mass == mass_) return;
  mass_ = mass;
  if (world_) world_->bodyChanged(*this);
}

void PhysicsBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (world_) world_->bodyChanged(*this);
}

void PhysicsBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (rb_) {
    // Gravity does not depend on the shape, so it goes straight to the Bullet body; a sleeping one
    // has to be woken to respond to the change.
    applyGravity();
    rb_->activate(true);
  }
}

void PhysicsBody::setDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  // The damping factor depends on the step length, which is not known here. The value -1 matches
  // no real step and so marks the factor as out of date.
  dampingStep_ = -1.0f;
}

void PhysicsBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  dampingStep_ = -1.0f;
}

void PhysicsBody::setConstraints(BodyConstraints constraints) {
  // Drops bits that name no axis.
  constraints_ = constraints & BodyConstraints::FreezeAll;
  if (rb_) {
    applyConstraints();
    rb_->activate(true);
  }
}

void PhysicsBody::applyMassProperties() {
  int flags = rb_->getCollisionFlags();
  if (kinematic_) {
    rb_->setMassProps(0, btVector3(0, 0, 0));
    // setMassProps(0) marks the body static; a kinematic body must stay among the moving ones
    // so that Bullet derives its velocity from the scripted motion.
    flags = (rb_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    // Speed left from a time as a dynamic body must not carry over into the scripted motion.
    rb_->setLinearVelocity(btVector3(0, 0, 0));
    rb_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb_->setMassProps(mass_, toBt(localInertia_));
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  }
  rb_->setCollisionFlags(flags);
  // The world-space inertia is derived from the local one and the current rotation, so it has to
  // be refreshed after setMassProps.
  rb_->updateInertiaTensor();
  rb_->setSleepingThresholds(kSleepLinear, kSleepAngular);
  applyConstraints();
  // Bullet stores gravity as a force, already multiplied by mass, so it is set again after the
  // mass is.
  applyGravity();
}

void PhysicsBody::applyConstraints() {
  using C = BodyConstraints;
  // A factor of 1 leaves an axis free and 0 freezes it: FreezePositionY alone gives (1, 0, 1).
  const btVector3 linear(has(constraints_, C::FreezePositionX) ? 0 : 1, has(constraints_, C::FreezePositionY) ? 0 : 1,
                         has(constraints_, C::FreezePositionZ) ? 0 : 1);
  const btVector3 angular(has(constraints_, C::FreezeRotationX) ? 0 : 1, has(constraints_, C::FreezeRotationY) ? 0 : 1,
                          has(constraints_, C::FreezeRotationZ) ? 0 : 1);
  rb_->setLinearFactor(linear);
  rb_->setAngularFactor(angular);
  // The factors filter later forces and impulses, not the speed the body already has; without this
  // it would keep drifting along a newly frozen axis.
  rb_->setLinearVelocity(rb_->getLinearVelocity() * linear);
  rb_->setAngularVelocity(rb_->getAngularVelocity() * angular);
  // The implicit gyroscopic term can put spin on a frozen axis; leave it out then.
  int bodyFlags = rb_->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (has(constraints_, C::FreezeRotation)) bodyFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  rb_->setFlags(bodyFlags);
}

void PhysicsBody::applyGravity() {
  if (useGravity_) {
    // The flag governs whether Bullet's world may overwrite this body's gravity, for instance when
    // the body is added, so it has to change together with the value. The body must be registered,
    // since the value comes from world_.
    rb_->setFlags(rb_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb_->setGravity(toBt(world_->gravity()));
  } else {
    rb_->setFlags(rb_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb_->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsBody::applyDamping(float step) {
  rb_->setDamping(dampingFor(drag_, step), dampingFor(angularDrag_, step));
  dampingStep_ = step;
}

void PhysicsBody::applyMaterial() {
  // Bullet has one surface per body: the material of the first collider on the body's own
  // object, else of its first collider.
  const Collider* source = nullptr;
  for (const Collider* c : members_) {
    // Removed colliders leave a null entry, which keeps the other indices in step with the
    // compound's children.
    if (!c) continue;
    if (!source) source = c;
    if (&c->object() == &object()) {
      source = c;
      break;
    }
  }
  const PhysicsMaterial* m = source ? source->material().get() : nullptr;
  rb_->setFriction(m ? m->dynamicFriction : kDefaultFriction);
  rb_->setRestitution(m ? m->bounciness : 0.0f);
}

// ---- velocity

glm::vec3 PhysicsBody::velocity() const { return rb_ ? toGlm(rb_->getLinearVelocity()) : pendingVelocity_; }

void PhysicsBody::setVelocity(const glm::vec3& v) {
  if (!rb_) {
    // With no Bullet body yet, the value is kept here and velocity() reports it back.
    pendingVelocity_ = v;
    return;
  }
  // A kinematic body's velocity comes from its scripted motion, so a value set here is ignored.
  if (kinematic_) return;
  prepare();
  rb_->setLinearVelocity(toBt(v) * rb_->getLinearFactor());
  rb_->activate(true);
}

glm::vec3 PhysicsBody::angularVelocity() const {
  return rb_ ? toGlm(rb_->getAngularVelocity()) : pendingAngularVelocity_;
}

void PhysicsBody::setAngularVelocity(const glm::vec3& v) {
  if (!rb_) {
    pendingAngularVelocity_ = v;
    return;
  }
  if (kinematic_) return;
  prepare();
  rb_->setAngularVelocity(toBt(v) * rb_->getAngularFactor());
  rb_->activate(true);
}

// ---- pose

glm::vec3 PhysicsBody::position() const {
  if (!rb_) return object().position();
  prepare();
  const btTransform& t = rb_->getWorldTransform();
  // The Bullet rotation is the object's rotation times principalRotation_, so the inverse undoes
  // it. The offset is then turned into world axes and subtracted: with no rotation, an origin at
  // (0, 3, 0) and an offset of (0, 1, 0) put the object at (0, 2, 0).
  const glm::quat r = toGlm(t.getRotation()) * glm::inverse(principalRotation_);
  return toGlm(t.getOrigin()) - r * principalPosition_;
}

glm::quat PhysicsBody::rotation() const {
  if (!rb_) return object().rotation();
  prepare();
  return glm::normalize(toGlm(rb_->getWorldTransform().getRotation()) * glm::inverse(principalRotation_));
}

void PhysicsBody::setPosition(const glm::vec3& p) {
  // The object takes the pose first, so that syncBody has the new one to carry over to the
  // simulation.
  object().setPosition(p);
  if (world_) world_->syncBody(*this);
}

void PhysicsBody::setRotation(const glm::quat& r) {
  object().setRotation(r);
  if (world_) world_->syncBody(*this);
}

void PhysicsBody::movePosition(const glm::vec3& p) {
  // Nothing moves yet: the target waits for the physics step, and a later call replaces it.
  // Position and rotation have separate flags, so either can be requested alone.
  movePosition_ = p;
  hasMovePosition_ = true;
}

void PhysicsBody::moveRotation(const glm::quat& r) {
  moveRotation_ = glm::normalize(r);
  hasMoveRotation_ = true;
}

glm::vec3 PhysicsBody::worldCenterOfMass() const {
  if (!rb_) return object().position();
  prepare();
  return toGlm(rb_->getCenterOfMassPosition());
}

void PhysicsBody::writePoseToObject() {
  const btTransform& t = rb_->getWorldTransform();
  const glm::quat r = glm::normalize(toGlm(t.getRotation()) * glm::inverse(principalRotation_));
  object().setPositionAndRotation(toGlm(t.getOrigin()) - r * principalPosition_, r);
  // Read after the write, so that the stamp covers this change and it is not mistaken for game
  // code moving the object.
  stamp_ = object().poseStamp();
}

// ---- forces

void PhysicsBody::addForce(const glm::vec3& force, ForceMode mode) {
  if (!rb_ || kinematic_) return;
  prepare();
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it: at mass 2, an acceleration of 3
      // becomes a force of 6.
      rb_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb_->applyCentralImpulse(f * mass_);
      break;
  }
  // Bullet's apply calls do not wake a sleeping body by themselves.
  rb_->activate(true);
}

void PhysicsBody::addRelativeForce(const glm::vec3& force, ForceMode mode) { addForce(rotation() * force, mode); }

void PhysicsBody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (!rb_ || kinematic_) return;
  prepare();
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      rb_->applyTorqueImpulse(t);
      break;
    // The mass-independent modes change the angular velocity directly, ignoring inertia.
    case ForceMode::Acceleration:
      // The acceleration is spent at once as one fixed step's worth of speed: 10 with a step of
      // 0.02 adds 0.2 radians per second.
      rb_->setAngularVelocity(rb_->getAngularVelocity() +
                              t * rb_->getAngularFactor() * engine().time().fixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      rb_->setAngularVelocity(rb_->getAngularVelocity() + t * rb_->getAngularFactor());
      break;
  }
  rb_->activate(true);
}

void PhysicsBody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void PhysicsBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  if (!rb_ || kinematic_) return;
  prepare();
  // Bullet expects the arm from the centre of mass, in world axes; a force applied exactly there
  // has no arm and causes no turn.
  const btVector3 arm = toBt(position) - rb_->getCenterOfMassPosition();
  btVector3 f = toBt(force);
  // This makes the push independent of mass, but the turn still goes through the inertia, unlike
  // the same modes in addTorque.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb_->applyForce(f, arm);
  else
    rb_->applyImpulse(f, arm);
  rb_->activate(true);
}

void PhysicsBody::addRadialForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                 ForceMode mode) {
  if (!rb_ || kinematic_) return;
  const glm::vec3 com = worldCenterOfMass();
  const float distance = glm::length(com - center);
  // Range and fall-off use the real centre, while the lowered one sets just the direction. Force
  // 100, radius 10, a body at (4, 0, 0) from the centre and a modifier of 3 give strength 60 along
  // (0.8, 0.6, 0), so (48, 36, 0).
  if (radius > 0 && distance > radius) return;
  glm::vec3 dir = com - (center - glm::vec3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  // A body right at the lowered centre has no direction to normalize, so it is pushed straight up.
  dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  addForce(dir * (force * falloff), mode);
}

// ---- sleep

bool PhysicsBody::isSleeping() const { return rb_ && rb_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::wakeUp() {
  // Activation also restarts Bullet's sleep timer, so a body that is already awake stays up for
  // the full waiting time.
  if (rb_) rb_->activate(true);
}

}  // namespace sl
